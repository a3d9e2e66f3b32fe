/*
 * Runs the store screen on top of saved preference keys, which hold the cash, stock, ownership and
 * equipped choice. Picking a category redraws its rows from those keys; a purchase with cash
 * checks the price, writes the new totals and keys, then redraws. Purchases also set static flags
 * that make onFrame ease the counters, until CounterPanelHider clears the flags and hides its
 * panel. Coin packs take a slower path: BuyCoins sends a request, purchaseFinished credits the
 * coins when the answer comes, and named timers close the dialogs. Redraws read the keys back, so
 * keys must be written before the rows are drawn.
 */
#include "game/store/store_controller_qorv.h"

#include <cmath>
#include <cstdio>

#include "engine/log/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/flow/pref_keys.h"
#include "game/store/store_controller.h"
#include "game/store/store_rewards.h"

using namespace prefkeys;
using eng::platform::PurchaseResult;

// Progress of the easing: 0 at the start, finished at 1 or more. lerp1 belongs to cash, while lerp
// is shared by health kits and bullets, so starting either stock counter restarts it.
float StoreController_Qorv::lerp1 = 0;
float StoreController_Qorv::lerp = 0;
float StoreController_Qorv::duration1 = 0.5f;
float StoreController_Qorv::duration = 0.5f;
bool StoreController_Qorv::cashCounterBool = false;
bool StoreController_Qorv::healthCounterBool = false;
bool StoreController_Qorv::bulletsCounterBool = false;
bool StoreController_Qorv::Is_INAPP_ON = false;
eng::Ref<StoreController_Qorv> StoreController_Qorv::STatic;

// These statics outlive a single store object, so the reset callback puts the progress, flags and
// handle back to their starting values. The two durations are left as they are.
static const bool kReset = eng::registerStaticReset([] {
    StoreController_Qorv::lerp1 = StoreController_Qorv::lerp = 0;
    StoreController_Qorv::cashCounterBool = StoreController_Qorv::healthCounterBool =
        StoreController_Qorv::bulletsCounterBool = false;
    StoreController_Qorv::Is_INAPP_ON = false;
    StoreController_Qorv::STatic = nullptr;
});

namespace {

const char* const kOwned = "已装备";
const char* const kSelect = "选择";

// Ownership means that the key holds exactly True; a missing key counts as not owned.
bool owned(const std::string& key) { return eng::prefs().getString(key, "") == True; }
void setKey(const std::string& key, const char* v) { eng::prefs().setString(key, v); }

void setSprite(eng::ObjectRef o, const eng::TextureRef& t) {
    if (o)
        if (auto* i = o->get<eng::ui::Image>()) i->sprite = t;
}
void setInteractable(eng::ObjectRef o, bool on) {
    if (o)
        if (auto* b = o->get<eng::ui::Button>()) b->interactable = on;
}
// Rows and their prices are separate lists that may differ in length. An index outside the list
// gives a value-initialised T, 0 for a price, instead of reading past the end; refAt does the same
// with an empty handle.
template <class T>
T valueAt(const std::vector<T>& v, int i) {
    return i >= 0 && i < int(v.size()) ? v[i] : T{};
}
eng::ObjectRef refAt(const std::vector<eng::ObjectRef>& v, int i) { return i >= 0 && i < int(v.size()) ? v[i] : eng::ObjectRef(); }

// Two decimals whatever the amount, so 1.5 becomes "1.50". snprintf cuts the text to the buffer
// size rather than writing beyond it.
std::string money(float amount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(amount));
    return buf;
}

}  // namespace

void StoreController_Qorv::onCreate() {
    flow::setFrameRate(25);
    STatic = this;
    // The first gun counts as bought from the start, so buyDurable finds its key and equips it
    // without a charge.
    setKey(gunBought(0), True);
}

void StoreController_Qorv::onStart() {
    flow::setTimeScale(1);
    flow::setFrameRate(15);
    eng::log::info("analytics: soft-currency store opened");
    if (isTrue(MusicOn)) flow::setActive(BGmusic, true);
    for (eng::ObjectRef b : {Weapon_Btn_BG, Armour_Btn_BG, Healthkit_Btn_BG, Bullets_Btn_BG, Coins_Btn_BG})
        setInteractable(b, true);
    selectCategory(0);
    writeDefaultIfAbsent(GunEquipped);
    writeDefaultIfAbsent(ArmourEquipped);
    writeDefaultIfAbsent(TotalBullets);
    writeDefaultIfAbsent(TotalHealthKits);
    // Credit kept purchases before TotalCash is read below, so the counter starts from a total
    // that already includes them.
    StoreController::creditCompletedPurchases(coinsInPack);
    score_ = scoretemp_ = read(TotalCash);
    showTotals();
    invoke("HideFader", 1);
    // Clearing both keys drops a reward still on offer when the store opens. A video from
    // store::showHandOverVideo that ends after this finds RewardedID changed and pays nothing.
    write(RewardedID, Nothing);
    write(GiveReward, Nothing);
}

void StoreController_Qorv::onFrame() {
    if (load_.pending()) flow::showProgress(load_.progress(), LoadingPercentage, LoadingFiller);
    const int cleared = read(TotalNoOfLevelsCleared);
    // The bar is full at 20 cleared levels; 5 cleared give 0.25. The float cast matters, because
    // integer division would leave the bar at 0 until level 20.
    flow::setFill(LevelNumBar, float(cleared) / 20.0f);
    flow::setText(LevelNumTxt, std::to_string(cleared));
    runCounters();
    if (eng::input::getKeyUp("Escape")) {
        eng::scenes::load("MainMenu_New_backup");
        return;
    }
    // Read again each frame, so this label jumps straight to the saved total while cashFlusher
    // shows the easing number.
    flow::setText(totalCashText, std::to_string(read(TotalCash)));
}

void StoreController_Qorv::clickSound() { flow::clickSound(*this, buttonClick); }

void StoreController_Qorv::showTotals() {
    flow::setText(totalCashText, std::to_string(read(TotalCash)));
    flow::setText(accountHealthKits, std::to_string(read(TotalHealthKits)));
    flow::setText(accountBullets, std::to_string(read(TotalBullets)));
}

// ---- counters: the old total eases to the new one over half a second ---------------------------

void StoreController_Qorv::animateCash(int from, int to) {
    // Callers pass the total from before the purchase, and the counter starts there even if an
    // earlier easing is still running. Progress must go back to 0, or the number would jump
    // straight to its target.
    score_ = from;
    scoretemp_ = to;
    lerp1 = 0;
    cashCounterBool = true;
}

// Same as animateCash for one of the two stocks: kits picks the health kit members, otherwise the
// bullet members are used.
void StoreController_Qorv::animateStock(bool kits, int from, int to) {
    (kits ? health_ : bullets_) = from;
    (kits ? healthtemp_ : bulletstemp_) = to;
    lerp = 0;
    (kits ? healthCounterBool : bulletsCounterBool) = true;
}

// Moves each running counter by the share t of the gap that is still left. With dt 0.125 and a
// length of 0.5, t goes 0.25, 0.5, 0.75, 1, and cash falling from 1000 to 500 shows 875, 687, 546
// and 500. The flags stay set after the target is reached, so the panels are switched on again
// each frame until CounterPanelHider::Hide clears them.
void StoreController_Qorv::runCounters() {
    const float dt = eng::time().deltaTime;
    auto step = [&](bool on, eng::ObjectRef panel, eng::ObjectRef text, int& shown, int target, float& progress,
                    float length) {
        if (!on) return;
        flow::setActive(BG_Flasher, true);
        flow::setActive(panel, true);
        progress += dt / length;
        // Without the limit, a long frame would push the number past its target.
        const float t = std::min(progress, 1.0f);
        shown = int(float(shown) + (float(target) - float(shown)) * t);
        // A float can't hold every integer above 16777216, so the last step copies the exact
        // target.
        if (t >= 1) shown = target;
        flow::setText(text, std::to_string(shown));
    };
    step(cashCounterBool, cashFlasher, cashFlusher, score_, scoretemp_, lerp1, duration1);
    step(healthCounterBool, healthkitFlasher, healthFlusher, health_, healthtemp_, lerp, duration);
    step(bulletsCounterBool, bulletsFlasher, bulletsFlusher, bullets_, bulletstemp_, lerp, duration);
}

// ---- rows ----------------------------------------------------------------------------------------

void StoreController_Qorv::showDurableRows(bool guns) {
    const auto& bg = guns ? bgWeapon : bgArmour;
    const auto& label = guns ? priceTagweapons : priceTagArmours;
    const auto& icon = guns ? priceTagweapons2 : priceTagArmours2;
    const auto& prices = guns ? priceOfGunItems : priceOfArmourItems;
    // The first pass splits the rows into owned and for sale: owned rows lose the price icon, the
    // others show their price.
    for (int i = 0; i < int(bg.size()); ++i) {
        const bool isOwned = owned(guns ? gunBought(i) : armourBought(i));
        setSprite(bg[i], isOwned ? equipSprite : buySprite);
        flow::setText(refAt(label, i), isOwned ? std::string(kOwned) : "     " + std::to_string(valueAt(prices, i)));
        flow::setActive(refAt(icon, i), !isOwned);
    }
    const int equipped = read(guns ? GunEquipped : ArmourEquipped);
    // The second pass refines the labels and needs the first one's result. With row 0 equipped and
    // row 2 owned, row 0 reads kOwned and can't be pressed, row 2 changes to kSelect, and row 1
    // keeps its price and stays pressable.
    for (int i = 0; i < int(bg.size()); ++i) {
        if (i == equipped) {
            flow::setText(refAt(label, i), kOwned);
            setInteractable(bg[i], false);
        } else if (owned(guns ? gunBought(i) : armourBought(i))) {
            flow::setText(refAt(label, i), kSelect);
            setInteractable(bg[i], true);
        } else {
            setInteractable(bg[i], true);
        }
    }
}

// Redraws the rows whose key isn't True; a row bought a moment ago keeps its look, since its key
// is still set during the loop.
void StoreController_Qorv::showKitRows() {
    for (int i = 0; i < int(bgHealth.size()); ++i)
        if (!owned(healthKitBought(i))) {
            setSprite(bgHealth[i], buySprite);
            flow::setText(refAt(priceTagHealth, i), std::to_string(valueAt(priceOfHealthKitItems, i)));
            flow::setActive(refAt(priceTagHealth2, i), true);
        }
    // Kits can be bought repeatedly. BuyHealthKit sets the key just for the redraw above, and
    // clearing it here opens the row for the next purchase.
    setKey(healthKitBought(currentKit_), False);
}

// Follows the same cycle as showKitRows: skip the row just bought, then clear its key so it can be
// bought again. Bullet rows have no separate price icon to switch on.
void StoreController_Qorv::showBulletRows() {
    for (int i = 0; i < int(bgBullet.size()); ++i)
        if (!owned(bulletsBought(i))) {
            setSprite(bgBullet[i], buySprite);
            flow::setText(refAt(priceTagBullet, i), std::to_string(valueAt(priceOfBulletsItems, i)));
        }
    setKey(bulletsBought(currentBullets_), False);
}

void StoreController_Qorv::showCoinRows() {
    // One key, that of the last chosen pack, decides the look of the whole list. CoinsClicked
    // clears the pack keys first, so opening the tab that way shows prices.
    const bool bought = owned(coinsBought(currentCoins_));
    for (int i = 0; i < int(bgCoins.size()); ++i) {
        setSprite(bgCoins[i], bought ? equipSprite : buySprite);
        flow::setText(refAt(priceTagCoins, i), bought ? std::string(kOwned) : "US$" + money(valueAt(priceOfCoinsItems, i)));
    }
}

// ---- categories ----------------------------------------------------------------------------------

void StoreController_Qorv::selectCategory(int c) {
    // The position in both arrays is the category number used by the switch below and by the
    // callers: 0 guns, 1 armour, 2 health kits, 3 bullets, 4 coins. A new category has to be added
    // in all of these places.
    const eng::ObjectRef buttons[5] = {Weapon_Btn_BG, Armour_Btn_BG, Healthkit_Btn_BG, Bullets_Btn_BG, Coins_Btn_BG};
    const eng::ObjectRef tabs[5] = {GunsDetailGO, armourTabGO, healthKitTabGO, bulletTabGO, coinsTabGO};
    for (int i = 0; i < 5; ++i) {
        setSprite(buttons[i], i == c ? Buttons_BG_Selected : Buttons_BG);
        flow::setActive(tabs[i], i == c);
    }
    flow::setActive(buyDialogue, false);
    switch (c) {
        case 0: showDurableRows(true); break;
        case 1: showDurableRows(false); break;
        case 2: showKitRows(); break;
        case 3: showBulletRows(); break;
        case 4: showCoinRows(); break;
    }
}

static void scrollToStart(eng::ObjectRef list) {
    if (list) list->send("ResetToStart");
}

void StoreController_Qorv::WeaponsClicked() {
    clickSound();
    scrollToStart(gunScrollRect);
    selectCategory(0);
}
void StoreController_Qorv::ArmourClicked() {
    clickSound();
    selectCategory(1);
}
void StoreController_Qorv::HealthKitClicked() {
    clickSound();
    // Cleared before the redraw, so the last chosen kit row is drawn as buyable too.
    setKey(healthKitBought(currentKit_), False);
    selectCategory(2);
}
void StoreController_Qorv::BulletsClicked() {
    clickSound();
    selectCategory(3);
}
void StoreController_Qorv::CoinsClicked() {
    clickSound();
    scrollToStart(coinsScrollRect);
    for (int i = 0; i < 3; ++i) setKey(coinsBought(i), False);
    selectCategory(4);
}

// ---- buying --------------------------------------------------------------------------------------

void StoreController_Qorv::buyDurable(bool guns, int val) {
    // Handles both a first purchase and a later selection: an item already bought skips the
    // payment and goes straight to equip. Callers have checked val against the row count.
    const std::string key = guns ? gunBought(val) : armourBought(val);
    (guns ? currentGun_ : currentArmour_) = val;
    // The presence of the key counts as bought here, whatever its value.
    if (!eng::prefs().has(key)) {
        const int price = valueAt(guns ? priceOfGunItems : priceOfArmourItems, val);
        const int cash = read(TotalCash);
        if (cash < price) {
            // The click is played here because this branch leaves before equip, which plays it
            // otherwise.
            clickSound();
            flow::setActive(buyDialogue, true);
            return;
        }
        // With 1000 cash and a price of 700, the counter runs from 1000 to 300 and 300 is saved.
        // The key is set before showDurableRows, which would otherwise still draw the item with
        // its price.
        animateCash(cash, cash - price);
        setKey(key, True);
        write(TotalCash, cash - price);
        showDurableRows(guns);
        showTotals();
    }
    equip(guns, val);
}

// Records the choice twice: as an index under GunEquipped or ArmourEquipped, which showDurableRows
// reads, and as a flag per item. The flags of the other owned items are set to False, leaving val
// as the one equipped among them.
void StoreController_Qorv::equip(bool guns, int val) {
    clickSound();
    setKey(guns ? gunEquipped(val) : armourEquipped(val), True);
    write(guns ? GunEquipped : ArmourEquipped, val);
    const auto& bg = guns ? bgWeapon : bgArmour;
    for (int i = 0; i < int(bg.size()); ++i) {
        if (i == val) continue;
        if (owned(guns ? gunBought(i) : armourBought(i))) setKey(guns ? gunEquipped(i) : armourEquipped(i), False);
    }
    showDurableRows(guns);
}

void StoreController_Qorv::BuyGun(int val) {
    if (val >= 0 && val < int(bgWeapon.size())) buyDurable(true, val);
}
void StoreController_Qorv::BuyArmour(int val) {
    if (val >= 0 && val < int(bgArmour.size())) buyDurable(false, val);
}

void StoreController_Qorv::BuyHealthKit(int val) {
    if (val < 0 || val >= int(bgHealth.size())) return;
    // Must be set before showKitRows, which clears the bought key of currentKit_; with an old
    // value the new key would stay True and block the next purchase.
    currentKit_ = val;
    if (owned(healthKitBought(val))) return;
    const int price = valueAt(priceOfHealthKitItems, val), cash = read(TotalCash);
    if (cash < price) {
        clickSound();
        flow::setActive(buyDialogue, true);
        return;
    }
    // The old stock is read before anything is written, since it is the counter's starting value.
    // The sum stops at the int maximum, and the same sum is used for the counter and the saved
    // total.
    const int kits = read(TotalHealthKits), grant = valueAt(giveHealthKits, val);
    animateCash(cash, cash - price);
    animateStock(true, kits, store::saturatingAdd(kits, grant));
    setKey(healthKitBought(val), True);
    showKitRows();
    write(TotalCash, cash - price);
    write(TotalHealthKits, store::saturatingAdd(kits, grant));
    showTotals();
}

void StoreController_Qorv::BuyBullets(int val) {
    if (val < 0 || val >= int(bgBullet.size())) return;
    // Tells showBulletRows which key to clear after the purchase, so the same row can be bought
    // again.
    currentBullets_ = val;
    const int price = valueAt(priceOfBulletsItems, val), cash = read(TotalCash);
    if (cash < price) {
        clickSound();
        flow::setActive(buyDialogue, true);
        return;
    }
    const int stock = read(TotalBullets), grant = valueAt(giveBullets, val);
    animateCash(cash, cash - price);
    animateStock(false, stock, store::saturatingAdd(stock, grant));
    setKey(bulletsBought(val), True);
    showBulletRows();
    write(TotalCash, cash - price);
    write(TotalBullets, store::saturatingAdd(stock, grant));
    showTotals();
}

store::PurchaseDialog StoreController_Qorv::purchaseDialog() const {
    return {IAP_InfoBox, processingRequest, InitializeFailedGO, purchaseDoneGO, purchaseCancelledGO};
}

void StoreController_Qorv::BuyCoins(int val) {
    if (val < 0 || val > 2) return;
    currentCoins_ = val;
    // Coin packs on Android need the Play Store app. Without it no request is sent, and the error
    // is shown for 3 seconds until NoInternetMsgDlg hides it.
    if (eng::platform::isAndroid() && !eng::platform::isAppInstalled("com.android.vending")) {
        flow::setActive(NoPlayservicesErrorGO, true);
        invoke("NoInternetMsgDlg", 3);
        return;
    }
    // While the flag is set, a further press closes the dialog instead of sending a second
    // request.
    if (Is_INAPP_ON) {
        purchaseDialog().close();
        return;
    }
    purchaseDialog().showWaiting();
    // The timer is set before the request, so an answer that arrives during the call can still
    // cancel it in purchaseFinished.
    invoke("IAP_NoInternet_TryLater", 10);
    // The answer may come after the player has left the store. The callback looks the store up
    // through the handle and does nothing if it no longer exists.
    eng::Ref<StoreController_Qorv> self(this);
    store::requestCoinPack(store::coinPackProduct(val), Is_INAPP_ON, [self](PurchaseResult r, const std::string&) {
        if (StoreController_Qorv* s = self.get()) s->purchaseFinished(int(r));
    });
}

// Takes the outcome as an int because the header doesn't name PurchaseResult; the cast below turns
// it back.
void StoreController_Qorv::purchaseFinished(int outcome) {
    cancelInvoke("IAP_NoInternet_TryLater");
    const auto r = PurchaseResult(outcome);
    if (r == PurchaseResult::Completed) {
        // The cash is read before and after crediting, so the counter shows the amount that was
        // really added, without working out the pack size here.
        const int before = read(TotalCash);
        StoreController::creditCompletedPurchases(coinsInPack);
        animateCash(before, read(TotalCash));
        showTotals();
    }
    purchaseDialog().showOutcome(r);
    // Drops a hide timer left from an earlier outcome, which would otherwise close this one before
    // its 3 seconds are over.
    cancelInvoke("HideBuyInfoBox");
    invoke("HideBuyInfoBox", 3);
}

// Runs 10 seconds after a request. It does nothing if the info box was closed or the flag is
// already off; otherwise it clears the flag, so BuyCoins accepts a new press.
void StoreController_Qorv::IAP_NoInternet_TryLater() {
    if (!flow::isActiveSelf(IAP_InfoBox) || !Is_INAPP_ON) return;
    purchaseDialog().showTryLater();
    Is_INAPP_ON = false;
    invoke("HideBuyInfoBox", 3);
}

void StoreController_Qorv::HideBuyInfoBox() { flow::setActive(IAP_InfoBox, false); }

// ---- dialogs and leaving -------------------------------------------------------------------------

void StoreController_Qorv::GetCoinsClicked() {
    clickSound();
    flow::setActive(buyDialogue, false);
    CoinsClicked();
}
void StoreController_Qorv::cancelClicked() {
    clickSound();
    flow::setActive(buyDialogue, false);
}
void StoreController_Qorv::EnableRV_ProcessingDlg() { flow::setActive(RewardedVideoProcessingReqstDlg, true); }
void StoreController_Qorv::DisableRV_ProcessingDlg() { flow::setActive(RewardedVideoProcessingReqstDlg, false); }
// Hides both messages, so one timer serves whichever is showing.
void StoreController_Qorv::NoInternetMsgDlg() {
    flow::setActive(NoInternetMsgGO, false);
    flow::setActive(NoPlayservicesErrorGO, false);
}
void StoreController_Qorv::HideFader() { flow::setActive(fadeInGO, false); }

void StoreController_Qorv::NextSceneClicked() {
    clickSound();
    flow::setActive(fadeOutGO, true);
    // Repeated presses during the one-second fade still click, but just the first one schedules
    // the load.
    if (nextRequested_) return;
    nextRequested_ = true;
    invoke("StartMissionSelectionLoad", 1);
}
// Starts the load through load_, whose progress onFrame then shows on the gauge; BackSceneClicked
// loads its scene directly, without it.
void StoreController_Qorv::StartMissionSelectionLoad() { load_.start("MissionSelection"); }
void StoreController_Qorv::BackSceneClicked() { eng::scenes::load("MainMenu_New_backup"); }
void StoreController_Qorv::LoadLevel(std::string name) { load_.start(name); }

// ---- the counter panel ---------------------------------------------------------------------------

void CounterPanelHider::onEnable() {
    // Enabling the panel again restarts the full delay, so an older timer can't hide it early. The
    // default of 3 seconds is longer than the half-second easing.
    cancelInvoke("Hide");
    invoke("Hide", delay);
}

void CounterPanelHider::Hide() {
    // The flags must be cleared as well as the object hidden: while one is set, runCounters
    // switches its panels on again in the next frame.
    StoreController_Qorv::cashCounterBool = StoreController_Qorv::healthCounterBool =
        StoreController_Qorv::bulletsCounterBool = false;
    object().setActive(false);
}

ENG_COMPONENT(CounterPanelHider) {
    t.field("delay", &CounterPanelHider::delay);
    t.method("Hide", &CounterPanelHider::Hide);
}

ENG_COMPONENT(StoreController_Qorv) {
// The macro registers each field under its C++ name, so renaming a member also changes the name it
// is registered by.
#define F(name) t.field(#name, &StoreController_Qorv::name)
    F(bgWeapon); F(priceTagweapons); F(priceTagweapons2); F(priceOfGunItems);
    F(bgArmour); F(priceTagArmours); F(priceTagArmours2); F(priceOfArmourItems);
    F(bgHealth); F(priceTagHealth); F(priceTagHealth2); F(priceOfHealthKitItems); F(giveHealthKits);
    F(bgBullet); F(priceTagBullet); F(priceOfBulletsItems); F(giveBullets);
    F(bgCoins); F(priceTagCoins); F(priceOfCoinsItems); F(coinsInPack);
    F(buySprite); F(equipSprite); F(Buttons_BG); F(Buttons_BG_Selected);
    F(Weapon_Btn_BG); F(Armour_Btn_BG); F(Healthkit_Btn_BG); F(Bullets_Btn_BG); F(Coins_Btn_BG);
    F(GunsDetailGO); F(armourTabGO); F(healthKitTabGO); F(bulletTabGO); F(coinsTabGO);
    F(gunScrollRect); F(coinsScrollRect);
    F(totalCashText); F(accountHealthKits); F(accountBullets);
    F(BG_Flasher); F(cashFlasher); F(cashFlusher); F(healthkitFlasher); F(healthFlusher); F(bulletsFlasher);
    F(bulletsFlusher);
    F(LevelNumBar); F(LevelNumTxt); F(LoadingPercentage); F(LoadingFiller);
    F(RewardedVideoProcessingReqstDlg); F(NoInternetMsgGO); F(NoPlayservicesErrorGO);
    F(IAP_InfoBox); F(processingRequest); F(InitializeFailedGO); F(purchaseDoneGO); F(purchaseCancelledGO);
    F(buyDialogue); F(fadeInGO); F(fadeOutGO); F(BGmusic); F(buttonClick);
#undef F
// The method names passed to invoke as strings, such as "HideFader" and "HideBuyInfoBox", are
// registered here with the same spelling; a rename has to change both.
#define M(name) t.method(#name, &StoreController_Qorv::name)
    M(WeaponsClicked); M(ArmourClicked); M(HealthKitClicked); M(BulletsClicked); M(CoinsClicked);
    M(BuyGun); M(BuyArmour); M(BuyHealthKit); M(BuyBullets); M(BuyCoins);
    M(Buy_SmallCoinsNow); M(Buy_MediumCoinsNow); M(Buy_LargeCoinsNow);
    M(NextSceneClicked); M(BackSceneClicked); M(LoadLevel); M(GetCoinsClicked); M(cancelClicked);
    M(EnableRV_ProcessingDlg); M(DisableRV_ProcessingDlg); M(NoInternetMsgDlg); M(IAP_NoInternet_TryLater);
    M(HideBuyInfoBox); M(HideFader); M(StartMissionSelectionLoad);
#undef M
}
