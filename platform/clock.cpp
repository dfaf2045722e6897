// The program's one source of time: now(), timers and coroutine sleeps; the tests' virtual clock.
#include "platform/clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace platform {

namespace {
Clock *g_installed = nullptr;
} // namespace

Clock &clock()
{
    if (g_installed)
        return *g_installed;
    static RealClock real;
    return real;
}

void setClock(Clock *c) { g_installed = c; }

// ---------------------------------------------------------------- RealClock

struct RealClock::Impl {
    QElapsedTimer started;
    quint64 next = 1;
    struct Pending {
        QTimer *timer;
        qint64 at;
        std::function<void()> fn;
    };
    std::unordered_map<quint64, Pending> timers;

    // Takes a pending callback out and runs it, once. From its own timer's
    // signal the timer may only be deleted later.
    void fire(quint64 id, bool fromTimer)
    {
        auto it = timers.find(id);
        if (it == timers.end())
            return;
        std::function<void()> fn = std::move(it->second.fn);
        QTimer *t = it->second.timer;
        timers.erase(it);
        if (fromTimer) {
            t->deleteLater();
        } else {
            t->stop();
            delete t;
        }
        fn();
    }
};

RealClock::RealClock() : d(std::make_unique<Impl>()) { d->started.start(); }

RealClock::~RealClock()
{
    for (auto &[id, p] : d->timers)
        delete p.timer;
}

qint64 RealClock::now() const { return d->started.elapsed(); }

quint64 RealClock::schedule(qint64 at, std::function<void()> fn)
{
    const quint64 id = d->next++;
    auto *t = new QTimer;
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t, &QTimer::timeout, t, [this, id]() { d->fire(id, true); });
    d->timers.emplace(id, Impl::Pending{t, at, std::move(fn)});
    t->start(int(std::max<qint64>(0, at - now())));
    return id;
}

void RealClock::cancel(quint64 id)
{
    auto it = d->timers.find(id);
    if (it == d->timers.end())
        return;
    // Never the timer whose signal is being sent: that one has left the map before its callback runs.
    delete it->second.timer;
    d->timers.erase(it);
}

void RealClock::settle()
{
    for (;;) {
        const qint64 t = now();
        auto due = d->timers.end();
        for (auto it = d->timers.begin(); it != d->timers.end(); ++it)
            if (it->second.at <= t && (due == d->timers.end() || std::pair(it->second.at, it->first) <
                                                                     std::pair(due->second.at, due->first)))
                due = it;
        if (due == d->timers.end())
            return;
        d->fire(due->first, false);
    }
}

// ------------------------------------------------------------- VirtualClock

quint64 VirtualClock::schedule(qint64 at, std::function<void()> fn)
{
    const quint64 id = m_next++;
    at = std::max(at, m_now);
    m_queue.emplace(std::make_pair(at, id), std::move(fn));
    m_when.emplace(id, at);
    return id;
}

void VirtualClock::cancel(quint64 id)
{
    auto it = m_when.find(id);
    if (it == m_when.end())
        return;
    m_queue.erase({it->second, id});
    m_when.erase(it);
}

void VirtualClock::advance(qint64 ms)
{
    const qint64 target = m_now + std::max<qint64>(0, ms);
    while (!m_queue.empty() && m_queue.begin()->first.first <= target) {
        auto node = m_queue.extract(m_queue.begin());
        m_now = node.key().first;
        m_when.erase(node.key().second);
        node.mapped()();
    }
    m_now = target;
}

bool VirtualClock::advanceUntil(const std::function<bool()> &pred, qint64 maxMs, qint64 step)
{
    for (qint64 spent = 0; !pred() && spent < maxMs; spent += step)
        advance(step);
    return pred();
}

// ----------------------------------------------------------------- StopFlag

StopFlag &StopFlag::operator=(bool on)
{
    m_set = on;
    if (on && !m_waiters.empty()) {
        auto waiters = std::move(m_waiters);
        m_waiters.clear();
        for (auto &[id, fn] : waiters)
            fn();
    }
    return *this;
}

quint64 StopFlag::addWaiter(std::function<void()> fn)
{
    const quint64 id = m_next++;
    m_waiters.emplace(id, std::move(fn));
    return id;
}

void StopFlag::removeWaiter(quint64 id) { m_waiters.erase(id); }

// -------------------------------------------------------------- waking up

namespace detail {

void WakeState::wake(bool byStop)
{
    if (done)
        return;
    done = true;
    stopped = byStop;
    if (timerId)
        clock().cancel(timerId);
    if (stop && stopId)
        stop->removeWaiter(stopId);
    // Resume from the clock, never from inside the caller that woke us.
    auto h = handle;
    clock().schedule(clock().now(), [h]() { h.resume(); });
}

} // namespace detail

bool SleepAwaiter::await_ready() const
{
    return (m_stop && m_stop->isSet()) || m_deadline <= clock().now();
}

void SleepAwaiter::await_suspend(std::coroutine_handle<> h)
{
    m_state = std::make_shared<detail::WakeState>();
    m_state->handle = h;
    m_state->stop = m_stop;
    std::weak_ptr<detail::WakeState> weak = m_state;
    auto state = m_state;
    // The timer owns the state until it fires; the awaiter keeps it too.
    m_state->timerId = clock().schedule(m_deadline, [state]() {
        if (state->done)
            return;
        state->timerId = 0;
        state->done = true;
        if (state->stop && state->stopId)
            state->stop->removeWaiter(state->stopId);
        state->handle.resume();
    });
    if (m_stop)
        m_state->stopId = m_stop->addWaiter([weak]() {
            if (auto s = weak.lock()) {
                s->stopId = 0;
                s->wake(true);
            }
        });
}

bool SleepAwaiter::await_resume() const
{
    if (!m_state)
        return !(m_stop && m_stop->isSet());
    return !m_state->stopped && !(m_stop && m_stop->isSet());
}

SleepAwaiter sleep(qint64 ms, StopFlag *stop) { return SleepAwaiter(clock().now() + ms, stop); }
SleepAwaiter sleepUntil(qint64 deadline, StopFlag *stop) { return SleepAwaiter(deadline, stop); }

// -------------------------------------------------------------------- Event

void Event::Awaiter::await_suspend(std::coroutine_handle<> h)
{
    m_state = std::make_shared<detail::WakeState>();
    m_state->handle = h;
    m_state->stop = m_stop;
    m_event->m_waiters.push_back(m_state);
    if (m_stop) {
        std::weak_ptr<detail::WakeState> weak = m_state;
        m_state->stopId = m_stop->addWaiter([weak]() {
            if (auto s = weak.lock()) {
                s->stopId = 0;
                s->wake(true);
            }
        });
    }
}

bool Event::Awaiter::await_resume() const
{
    if (!m_state)
        return false;
    return !m_state->stopped && !(m_stop && m_stop->isSet());
}

void Event::notify()
{
    auto waiters = std::move(m_waiters);
    m_waiters.clear();
    for (auto &w : waiters)
        if (auto s = w.lock())
            s->wake(false);
}

// -------------------------------------------------------------------- Timer

Timer::Timer(QObject *parent, int interval) : QObject(parent), m_interval(interval) {}

Timer::~Timer()
{
    if (m_id)
        clock().cancel(m_id);
}

void Timer::arm(qint64 at)
{
    if (m_id)
        clock().cancel(m_id);
    m_due = at;
    m_id = clock().schedule(at, [this]() {
        m_id = 0;
        if (!m_enabled)
            return;
        const qint64 t = clock().now();
        qint64 next = m_due + m_interval;
        if (next <= t)
            next = t + m_interval; // fell behind: ticks coalesce, as with any GUI timer
        arm(next);
        emit timeout();
    });
}

void Timer::setInterval(int ms)
{
    m_interval = std::max(1, ms);
    if (m_enabled)
        arm(clock().now() + m_interval);
}

void Timer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (on) {
        arm(clock().now() + m_interval);
    } else if (m_id) {
        clock().cancel(m_id);
        m_id = 0;
    }
}

} // namespace platform
