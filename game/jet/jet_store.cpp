/*
 * Runs the store screen around the open tab: the four selection flags name a category, and through
 * it the browse buttons, the price text and the purchase pick their list, index and price table. A
 * tab handler calls select() first, then sets the buttons that tab needs. Cash, missile counts,
 * owned jets and the equipped jet are saved values, read again for each test, while browsing
 * positions are plain members. Two small components follow: one shows a single model from a list,
 * the other passes dialog taps to the store controller.
 */
#include "game/jet/jet_store.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "game/flow/pref_keys.h"

using namespace eng;
using namespace prefkeys;

namespace {
// An index outside the table, negative or past the end, reads as 0, so tables shorter than their
// item lists are never read out of bounds.
int at(const std::vector<int>& v, int i) { return i >= 0 && i < int(v.size()) ? v[i] : 0; }
}  // namespace

// The flags are tested in a fixed order with Jets as the fallback, so isJetsSelected is not
// consulted. select() keeps exactly one flag set, which matters because jetButtonState() does read
// isJetsSelected.
JetStoreController::Category JetStoreController::category() const {
    if (isGuidedMissileSelected) return GuidedMissiles;
    if (isMissileSelected) return Missiles;
    if (isCoinsSelected) return Coins;
    return Jets;
}

// Returns a reference to the open tab's own member, so the browse buttons change the stored
// position directly and each tab keeps its place when the player leaves and returns.
int& JetStoreController::index() {
    switch (category()) {
        case GuidedMissiles: return currentGUIMissile;
        case Missiles: return currentMissile;
        case Coins: return currentCoin;
        default: return currentJet;
    }
}

std::vector<ObjectRef>& JetStoreController::items() {
    switch (category()) {
        case GuidedMissiles: return AllGuidedMissilesGO;
        case Missiles: return AllMissilesGO;
        case Coins: return AllCoinsGO;
        default: return AllJetsGO;
    }
}

void JetStoreController::click() { flow::clickSound(*this, buttonClickSound); }

// Switching off first forces a real off-to-on change even when the object is still showing from
// the last purchase.
void JetStoreController::restart(ObjectRef o) {
    flow::setActive(o, false);
    flow::setActive(o, true);
}

void JetStoreController::onCreate() {
    flow::setTimeScale(1);
    jetButtonState();
    priceTag();
}

// begun_ limits the set-up to the first enable. A missing JetSelected marks a new save: jets 0 to
// 10, eleven keys, are recorded as purchased, then SelectionDone() stores currentJet and refreshes
// the buttons.
void JetStoreController::onEnable() {
    if (begun_) return;
    begun_ = true;
    writeDefaultIfAbsent(TotalCash);
    if (!has(JetSelected)) {
        write(JetSelected, 0);
        for (int n = 0; n <= 10; ++n) eng::prefs().setString(jetPurchased(n), True);
        SelectionDone();
    }
    writeDefaultIfAbsent(NoOfGuidedMissiles);
    writeDefaultIfAbsent(NoOfMissiles);
    showCounts();
    priceTag();
}

void JetStoreController::showCounts() {
    flow::setText(totalCashText, std::to_string(read(TotalCash)));
    flow::setText(totalGuidedMissilesText, std::to_string(read(NoOfGuidedMissiles)));
    flow::setText(totalMissilesText, std::to_string(read(NoOfMissiles)));
}

void JetStoreController::onFrame() {
    if (GameObject* r = rotatorPanel.get()) {
        Vec3 e = r->transform().localEulerAngles();
        // Covers a share of the remaining gap to the angle set by select() each frame: at 0.02 s
        // the share is 0.04, so a 20 degree gap first shrinks by 0.8.
        e.z = lerpAngle(e.z, rotator_, 2 * time().deltaTime);
        r->transform().setLocalEulerAngles(e);
    }
    if (input::getKeyUp("Escape")) BackToMenu();
}

// Shows exactly one of Buy, Select and Equipped for the browsed jet. The browse buttons call this
// on every tab, so without the early return the jet buttons would come back on the missile and
// coin tabs. Equipped is tested before purchased, as a bought jet in use is both.
void JetStoreController::jetButtonState() {
    if (!isJetsSelected) return;
    if (currentJet == read(JetSelected)) {
        flow::setActive(BuyBtn, false);
        flow::setActive(SelectBtn, false);
        flow::setActive(EquippedJets, true);
    } else if (eng::prefs().getString(jetPurchased(currentJet)) == True) {
        flow::setActive(BuyBtn, false);
        flow::setActive(SelectBtn, true);
        flow::setActive(EquippedJets, false);
    } else {
        flow::setActive(BuyBtn, true);
        flow::setActive(SelectBtn, false);
        flow::setActive(EquippedJets, false);
    }
}

void JetStoreController::priceTag() {
    switch (category()) {
        case Jets: flow::setText(PriceTag, std::to_string(at(JetPrices, currentJet))); break;
        case GuidedMissiles: flow::setText(PriceTag, std::to_string(at(GuidedMissilesPrices, currentGUIMissile))); break;
        case Missiles: flow::setText(PriceTag, std::to_string(at(MissilesPrices, currentMissile))); break;
        case Coins: break;
    }
}

// Opens one tab and closes the other three; flags, item lists and panels all follow from c, so
// they cannot disagree. It has to run before jetButtonState() and priceTag(), which read the
// flags. The angle is only a target for onFrame().
void JetStoreController::select(Category c, float angle) {
    rotator_ = angle;
    isJetsSelected = c == Jets;
    isGuidedMissileSelected = c == GuidedMissiles;
    isMissileSelected = c == Missiles;
    isCoinsSelected = c == Coins;
    flow::setActive(AllJets, c == Jets);
    flow::setActive(AllGuidedMissiles, c == GuidedMissiles);
    flow::setActive(AllMissiles, c == Missiles);
    flow::setActive(AllCoins, c == Coins);
    flow::setActive(jetsPanel, c == Jets);
    flow::setActive(guidedMissilesPanel, c == GuidedMissiles);
    flow::setActive(missilesPanel, c == Missiles);
    flow::setActive(coinsPanel, c == Coins);
    flow::setActive(PurchasedTexture, false);
    // The coins tab sells nothing here (the packs are in the sniper store), so its price row goes:
    // it would show the last tab's price.
    if (GameObject* tag = PriceTag.get(); tag && tag->parent()) tag->parent()->setActive(c != Coins);
}

void JetStoreController::JetsSelected() {
    select(Jets, 40);
    if (eng::prefs().getString(jetPurchased(currentJet)) != True) {
        flow::setActive(EquippedJets, false);
        flow::setActive(BuyButtonNormalGO, true);
    } else {
        flow::setActive(BuyButtonNormalGO, false);
        flow::setActive(EquippedJets, true);
    }
    // Has the last word on EquippedJets, which the branch above set from ownership alone: an owned
    // jet that is not the equipped one ends with Select shown and Equipped hidden.
    jetButtonState();
    priceTag();
    click();
}

// The three jet buttons are switched off by hand, since jetButtonState() does nothing outside the
// jets tab and would leave them as they were.
void JetStoreController::GuidedMissilesSelected() {
    select(GuidedMissiles, 20);
    flow::setActive(SelectBtn, false);
    flow::setActive(EquippedJets, false);
    flow::setActive(BuyBtn, false);
    flow::setActive(BuyButtonNormalGO, true);
    priceTag();
    click();
}

void JetStoreController::MissilesSelected() {
    select(Missiles, 0);
    flow::setActive(BuyButtonNormalGO, true);
    flow::setActive(SelectBtn, false);
    flow::setActive(EquippedJets, false);
    flow::setActive(BuyBtn, false);
    priceTag();
    click();
}

void JetStoreController::CoinsSelected() {
    select(Coins, -20);
    flow::setActive(BuyButtonNormalGO, false);
    flow::setActive(SelectBtn, false);
    flow::setActive(EquippedJets, false);
    flow::setActive(BuyBtn, false);
    click();
}

void JetStoreController::UpwardSelectionBtn() {
    int& i = index();
    std::vector<ObjectRef>& list = items();
    // Stops at the last item instead of wrapping round: with three items the index goes 0, 1, 2
    // and stays at 2. The size is cast to int before the subtraction, because an empty list would
    // otherwise give a huge unsigned limit and let the index grow.
    if (i <= int(list.size()) - 2) i += 1;
    for (ObjectRef o : list) flow::setActive(o, false);
    if (i >= 0 && i < int(list.size())) flow::setActive(list[i], true);
    if (isJetsSelected) log::info("jet " + std::to_string(i));
    flow::setActive(PurchasedTexture, false);
    jetButtonState();
    priceTag();
    click();
}

void JetStoreController::DownwardSelectionBtn() {
    int& i = index();
    std::vector<ObjectRef>& list = items();
    if (i > 0) i -= 1;
    for (ObjectRef o : list) flow::setActive(o, false);
    if (i >= 0 && i < int(list.size())) flow::setActive(list[i], true);
    if (isJetsSelected || isCoinsSelected) log::info("item " + std::to_string(i));
    flow::setActive(PurchasedTexture, false);
    jetButtonState();
    priceTag();
    click();
}

// Takes the price from the saved cash and hands over the browsed item. With 500 cash, a price of
// 200 and a pack of 5 missiles, a player holding 3 ends with 300 cash and 8 missiles. Cash equal
// to the price is enough, as only a smaller amount is refused.
void JetStoreController::BuyWithCoins() {
    const Category c = category();
    if (c == Coins) {
        click();
        return;
    }
    const int price = c == Jets ? at(JetPrices, currentJet) : c == GuidedMissiles ? at(GuidedMissilesPrices, currentGUIMissile)
                                                                                   : at(MissilesPrices, currentMissile);
    if (read(TotalCash) < price) {
        flow::setActive(notEnoughCOins, true);
        flow::setActive(fakeEnoughCoinsBlocker, true);
        click();
        return;
    }
    write(TotalCash, read(TotalCash) - price);
    flow::setText(totalCashText, std::to_string(read(TotalCash)));
    if (c == Jets) {
        // A bought jet is equipped at once. Both values are written before jetButtonState(), which
        // reads them back to choose the button.
        write(JetSelected, currentJet);
        eng::prefs().setString(jetPurchased(currentJet), True);
        restart(PurchasedTexture);
        jetButtonState();
    } else if (c == GuidedMissiles) {
        write(NoOfGuidedMissiles, read(NoOfGuidedMissiles) + at(giveGUImissiles, currentGUIMissile));
        showCounts();
        restart(PurchasedTexture);
        restart(GUIMissilesStar);
    } else {
        write(NoOfMissiles, read(NoOfMissiles) + at(giveMissiles, currentMissile));
        showCounts();
        restart(PurchasedTexture);
        restart(MissilesStart);
    }
    save();
    click();
}

void JetStoreController::SelectionDone() {
    write(JetSelected, currentJet);
    jetButtonState();
}

// The scene name is the text held by the NextScene object. The button is hidden once the load has
// started, so it cannot be pressed again.
void JetStoreController::NextBtn() {
    load_.start(flow::text(NextScene));
    flow::setActive(nextBtnGO, false);
    flow::setActive(loadingTex, true);
    click();
}

void JetStoreController::LoadTheLevel() { load_.start(flow::text(NextScene)); }

void JetStoreController::cancelClicked() {
    flow::setActive(notEnoughCOins, false);
    flow::setActive(fakeEnoughCoinsBlocker, false);
    click();
}

void JetStoreController::BackToMenu() {
    scenes::load("JetAirMainMenu");
    click();
}

void JetStoreController::GetCoinsClicked() {
    CoinsSelected();
    flow::setActive(notEnoughCOins, false);
    flow::setActive(fakeEnoughCoinsBlocker, false);
}

ENG_COMPONENT(JetStoreController) {
    t.field("AllJetsGO", &JetStoreController::AllJetsGO);
    t.field("AllGuidedMissilesGO", &JetStoreController::AllGuidedMissilesGO);
    t.field("AllMissilesGO", &JetStoreController::AllMissilesGO);
    t.field("AllCoinsGO", &JetStoreController::AllCoinsGO);
    t.field("JetPrices", &JetStoreController::JetPrices);
    t.field("GuidedMissilesPrices", &JetStoreController::GuidedMissilesPrices);
    t.field("MissilesPrices", &JetStoreController::MissilesPrices);
    t.field("giveGUImissiles", &JetStoreController::giveGUImissiles);
    t.field("giveMissiles", &JetStoreController::giveMissiles);
    t.field("AllJets", &JetStoreController::AllJets);
    t.field("AllGuidedMissiles", &JetStoreController::AllGuidedMissiles);
    t.field("AllMissiles", &JetStoreController::AllMissiles);
    t.field("AllCoins", &JetStoreController::AllCoins);
    t.field("jetsPanel", &JetStoreController::jetsPanel);
    t.field("guidedMissilesPanel", &JetStoreController::guidedMissilesPanel);
    t.field("missilesPanel", &JetStoreController::missilesPanel);
    t.field("coinsPanel", &JetStoreController::coinsPanel);
    t.field("rotatorPanel", &JetStoreController::rotatorPanel);
    t.field("PriceTag", &JetStoreController::PriceTag);
    t.field("totalCashText", &JetStoreController::totalCashText);
    t.field("totalGuidedMissilesText", &JetStoreController::totalGuidedMissilesText);
    t.field("totalMissilesText", &JetStoreController::totalMissilesText);
    t.field("BuyBtn", &JetStoreController::BuyBtn);
    t.field("SelectBtn", &JetStoreController::SelectBtn);
    t.field("EquippedJets", &JetStoreController::EquippedJets);
    t.field("BuyButtonNormalGO", &JetStoreController::BuyButtonNormalGO);
    t.field("PurchasedTexture", &JetStoreController::PurchasedTexture);
    t.field("GUIMissilesStar", &JetStoreController::GUIMissilesStar);
    t.field("MissilesStart", &JetStoreController::MissilesStart);
    t.field("notEnoughCOins", &JetStoreController::notEnoughCOins);
    t.field("fakeEnoughCoinsBlocker", &JetStoreController::fakeEnoughCoinsBlocker);
    t.field("NextScene", &JetStoreController::NextScene);
    t.field("nextBtnGO", &JetStoreController::nextBtnGO);
    t.field("loadingTex", &JetStoreController::loadingTex);
    t.field("buttonClickSound", &JetStoreController::buttonClickSound);
    t.method("JetsSelected", &JetStoreController::JetsSelected);
    t.method("GuidedMissilesSelected", &JetStoreController::GuidedMissilesSelected);
    t.method("MissilesSelected", &JetStoreController::MissilesSelected);
    t.method("CoinsSelected", &JetStoreController::CoinsSelected);
    t.method("UpwardSelectionBtn", &JetStoreController::UpwardSelectionBtn);
    t.method("DownwardSelectionBtn", &JetStoreController::DownwardSelectionBtn);
    t.method("BuyWithCoins", &JetStoreController::BuyWithCoins);
    t.method("SelectionDone", &JetStoreController::SelectionDone);
    t.method("NextBtn", &JetStoreController::NextBtn);
    t.method("LoadTheLevel", &JetStoreController::LoadTheLevel);
    t.method("cancelClicked", &JetStoreController::cancelClicked);
    t.method("GetCoinsClicked", &JetStoreController::GetCoinsClicked);
    t.method("BackToMenu", &JetStoreController::BackToMenu);
}

// A saved index outside the list matches no entry and leaves all the models hidden. With three
// models and a saved 1, the states are off, on, off.
void heliselector::onCreate() {
    const int i = read(helinum);
    for (std::size_t k = 0; k < helis.size(); ++k) flow::setActive(helis[k], int(k) == i);
}

ENG_COMPONENT(heliselector) { t.field("helis", &heliselector::helis); }

// Acts only if the press began on this object; the flag is cleared before the other exits, so one
// press gives at most one action. The object's own name picks the action, so renaming it or
// StoreController disconnects the button.
void GObuttons_jet::onPointerUp() {
    if (!pressed_) return;
    pressed_ = false;
    GameObject* store = find("StoreController");
    auto* c = store ? store->get<JetStoreController>() : nullptr;
    if (!c) return;
    if (object().name() == "CancelBtn") c->cancelClicked();
    else if (object().name() == "GetCoinsBtn") c->GetCoinsClicked();
}

ENG_COMPONENT(GObuttons_jet) {}
