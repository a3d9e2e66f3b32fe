/*
 * Keeps one replaceable callback in a function-local static, so it can be installed even during
 * static initialisation.
 */
#include "engine/ui/input_block.h"

namespace eng::ui {
namespace {
std::function<bool()>& blocker() {
    static std::function<bool()> b;
    return b;
}
}  // namespace

void setGameInputBlocker(std::function<bool()> blocked) { blocker() = std::move(blocked); }
bool gameInputBlocked() { return blocker() && blocker()(); }

}  // namespace eng::ui
