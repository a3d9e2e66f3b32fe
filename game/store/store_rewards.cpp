/*
 * Pays rewards for watched videos and converts the stored moments to and from text.
 * showHandOverVideo marks a reward as due through two saved keys, and payDailyCoinReward, polled
 * by its owner, pays it and resets them. The caller must have named the reward in RewardedID
 * before the video ends. Time comes from now(), which can be fixed to a set value.
 */
#include "game/store/store_rewards.h"

#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;

namespace store {

namespace {
std::optional<std::int64_t> gNow;
const bool kReset = eng::registerStaticReset([] { gNow.reset(); });

// Ticks from 1 January of year 1 to the Unix epoch.
constexpr std::int64_t kEpochTicks = 621355968000000000LL;
// A tick is 100 ns, so ten million make a second.
constexpr std::int64_t kTicksPerSecond = 10000000LL;
constexpr std::uint64_t kLocalKind = 1ULL << 63;
}  // namespace

int saturatingAdd(int a, int b) {
    // Widened first, because the int sum itself could overflow: 2147483000 + 1000 gives
    // 2147483647.
    long long s = (long long)a + b;
    if (s > INT_MAX) return INT_MAX;
    if (s < INT_MIN) return INT_MIN;
    return int(s);
}

std::int64_t now() {
    if (gNow) return *gNow;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
void setNowForTests(std::optional<std::int64_t> seconds) { gNow = seconds; }

std::string localTimeText(std::int64_t seconds) {
    std::time_t t = std::time_t(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::optional<std::int64_t> parseLocalTimeText(const std::string& text) {
    std::tm tm{};
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c catches trailing text: "2026-12-24 18:40:05x" converts seven items, not six,
    // and is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // -1 lets mktime work out whether daylight saving applies at that moment.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime reports failure as -1, so the second just before the epoch is refused too.
    if (t == std::time_t(-1)) return std::nullopt;
    return std::int64_t(t);
}

std::string tickText(std::int64_t seconds) {
    // The top bit makes the signed number negative: second 0 is stored as -8602016068854775808,
    // and parseTickText masks the bit off to get 0 back.
    std::uint64_t ticks = std::uint64_t(seconds * kTicksPerSecond + kEpochTicks) | kLocalKind;
    return std::to_string(std::int64_t(ticks));
}

std::optional<std::int64_t> parseTickText(const std::string& text) {
    // strtoll would read empty text as 0 and stop at its end, passing the check below.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll reports overflow through errno but doesn't clear it on success.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') return std::nullopt;
    // The two top bits carry the kind of moment; the rest are the ticks.
    std::int64_t ticks = std::int64_t(std::uint64_t(v) & ~(3ULL << 62));
    return (ticks - kEpochTicks) / kTicksPerSecond;
}

void setButtonUsable(eng::ObjectRef button, bool usable) {
    if (!button) return;
    if (auto* b = button->get<eng::ui::Button>()) b->setEnabled(usable);
    if (auto* i = button->get<eng::ui::Image>()) i->setEnabled(usable);
}

bool showHandOverVideo(const std::string& reward, eng::Component& requester, std::function<void()> failed) {
    eng::platform::RewardedVideo& video = eng::platform::rewardedVideo();
    if (!video.isLoaded()) video.load(reward);
    eng::Ref<eng::Component> who(&requester);
    // Shared by both handlers, so closed can tell a watched video from an abandoned one.
    auto paid = std::make_shared<bool>(false);
    eng::platform::RewardedVideoHandlers h;
    h.rewarded = [who, reward, paid](const std::string&, double) {
        *paid = true;
        if (!who || read(RewardedID) != reward) {
            eng::log::info("rewarded video for " + reward + " ended after its offer was gone: nothing paid");
            return;
        }
        write(GiveReward, RewardDue);
    };
    h.closed = [who, paid, failed] {
        if (!*paid && who && failed) failed();
    };
    if (!video.show(std::move(h))) {
        if (failed) failed();
        return false;
    }
    return true;
}

bool payDailyCoinReward(eng::ObjectRef dailyButton, eng::ObjectRef fireworks) {
    // Both keys must match, and both are reset below, so the next poll doesn't pay again.
    if (read(GiveReward) != RewardDue || read(RewardedID) != RewardCoins) return false;
    write(TotalCash, saturatingAdd(read(TotalCash), kDailyCoins));
    setButtonUsable(dailyButton, false);
    write(sysStringNew, tickText(now()));
    if (fireworks) fireworks->setActive(true);
    write(RewardedID, Nothing);
    write(GiveReward, Nothing);
    save();
    return true;
}

}  // namespace store
