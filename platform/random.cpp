// The program's one random generator.
#include "platform/random.h"

#include "platform/clock.h"

#include <QDateTime>
#include <optional>
#include <random>

namespace platform {

namespace {
std::mt19937 &engine()
{
    static std::mt19937 e{quint32(QDateTime::currentMSecsSinceEpoch())};
    return e;
}
std::optional<quint32> g_fixed;
} // namespace

int random(int n)
{
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine());
}

void randomize()
{
    if (g_fixed)
        return; // a test's fixed sequence goes on undisturbed
    engine().seed(quint32(QDateTime::currentMSecsSinceEpoch() ^ quint32(clock().now())));
}

void setFixedSeed(quint32 seed)
{
    g_fixed = seed;
    engine().seed(seed);
}

void clearFixedSeed() { g_fixed.reset(); }

} // namespace platform
