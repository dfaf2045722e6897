// The program's one source of time: now(), timers and coroutine sleeps; the tests' virtual clock.
#pragma once
// The program's one source of time: now(), callbacks at absolute times, timers
// and coroutine sleeps. The program runs on the real clock; tests install a
// VirtualClock and advance it by hand, which fires everything in time order.
#include <QObject>
#include <QtGlobal>
#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

class QTimer;

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started.
    virtual qint64 now() const = 0;
    // Calls fn once when the clock reaches `at` (at once, on the next turn, when
    // `at` has passed). Returns a handle for cancel().
    virtual quint64 schedule(qint64 at, std::function<void()> fn) = 0;
    virtual void cancel(quint64 id) = 0;
    // Fires at once, in time order, every callback already due, and those they
    // make due in turn. When windows go away for good (the end of the program or
    // of a test) their waits are woken for the next turn of the clock: this is
    // that turn, so that every run they held ends and frees what it holds.
    virtual void settle() = 0;
};

Clock &clock();
// Installs a clock (tests); nullptr restores the real clock. The caller keeps ownership.
void setClock(Clock *c);

class RealClock : public Clock {
public:
    RealClock();
    ~RealClock() override;
    qint64 now() const override;
    quint64 schedule(qint64 at, std::function<void()> fn) override;
    void cancel(quint64 id) override;
    void settle() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class VirtualClock : public Clock {
public:
    qint64 now() const override { return m_now; }
    quint64 schedule(qint64 at, std::function<void()> fn) override;
    void cancel(quint64 id) override;
    void settle() override { advance(0); }
    // Moves time forward by ms, firing every callback due on the way in time order
    // (callbacks scheduled meanwhile fire too when they fall inside the span).
    void advance(qint64 ms);
    // Advances in steps until pred() holds or maxMs have passed; returns pred().
    bool advanceUntil(const std::function<bool()> &pred, qint64 maxMs, qint64 step = 10);
    bool idle() const { return m_queue.empty(); }

private:
    qint64 m_now = 0;
    quint64 m_next = 1;
    std::map<std::pair<qint64, quint64>, std::function<void()>> m_queue;
    std::unordered_map<quint64, qint64> m_when;
};

// A flag that ends a running drill. Setting it wakes every sleep and wait that
// watches it (on the clock's next turn), so the drill can leave at once.
class StopFlag {
public:
    StopFlag() = default;
    StopFlag(const StopFlag &) = delete;
    StopFlag &operator=(const StopFlag &) = delete;
    StopFlag &operator=(bool on);
    bool isSet() const { return m_set; }
    operator bool() const { return m_set; }

    quint64 addWaiter(std::function<void()> fn);
    void removeWaiter(quint64 id);

private:
    bool m_set = false;
    quint64 m_next = 1;
    std::map<quint64, std::function<void()>> m_waiters;
};

namespace detail {
// Shared between an awaiter and the callbacks that may resume it: whichever
// comes first resumes the coroutine, the other is cancelled.
struct WakeState {
    std::coroutine_handle<> handle;
    quint64 timerId = 0;
    quint64 stopId = 0;
    StopFlag *stop = nullptr;
    bool done = false;
    bool stopped = false;
    void wake(bool byStop);
};
} // namespace detail

// co_await sleepUntil(deadline, &stop): resumes at the deadline, or early when
// the stop flag is set. Yields true when the full time passed, false when stopped.
class SleepAwaiter {
public:
    SleepAwaiter(qint64 deadline, StopFlag *stop) : m_deadline(deadline), m_stop(stop) {}
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h);
    bool await_resume() const;

private:
    qint64 m_deadline;
    StopFlag *m_stop;
    std::shared_ptr<detail::WakeState> m_state;
};

SleepAwaiter sleep(qint64 ms, StopFlag *stop = nullptr);
SleepAwaiter sleepUntil(qint64 deadline, StopFlag *stop = nullptr);

// Deadlines of paced steps: each step ends one wait after the previous step's
// deadline, so a long run does not drift. After a pause (rebase()), or when a
// whole step has been lost, the count starts again from now.
struct Pacer {
    qint64 deadline = -1;
    void rebase() { deadline = -1; }
    qint64 next(int wait)
    {
        const qint64 t = clock().now();
        if (deadline < 0 || deadline + wait < t)
            deadline = t + wait;
        else
            deadline += wait;
        return deadline;
    }
};

// co_await NextTurn{}: gives way to the event loop once and goes on.
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const
    {
        clock().schedule(clock().now(), [h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};

// A condition a coroutine can wait for: notify() resumes every waiter on the
// clock's next turn. wait() yields false when the stop flag ended the wait.
class Event {
public:
    class Awaiter {
    public:
        Awaiter(Event *e, StopFlag *stop) : m_event(e), m_stop(stop) {}
        bool await_ready() const { return m_stop && m_stop->isSet(); }
        void await_suspend(std::coroutine_handle<> h);
        bool await_resume() const;

    private:
        Event *m_event;
        StopFlag *m_stop;
        std::shared_ptr<detail::WakeState> m_state;
    };
    Awaiter wait(StopFlag *stop = nullptr) { return Awaiter(this, stop); }
    void notify();

private:
    friend class Awaiter;
    std::vector<std::weak_ptr<detail::WakeState>> m_waiters;
};

// A repeating timer on the clock, as the windows use them: enabled or not, an
// interval in ms, a handler. Ticks keep to start + k x interval, so they never drift.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr, int interval = 1000);
    ~Timer() override;
    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }
    int Tag = 0; // a counter the owner may keep with the timer

signals:
    void timeout();

private:
    void arm(qint64 at);
    int m_interval;
    bool m_enabled = false;
    qint64 m_due = 0;
    quint64 m_id = 0;
};

} // namespace platform
