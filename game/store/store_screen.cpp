// StoreController, the screen: category buttons, item moves, and how each item and its state
// (for sale, owned, equipped, just bought) is shown.
#include <cmath>
#include <cstdio>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/data/prefs.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/pref_keys.h"
#include "game/store/store_controller.h"

using namespace prefkeys;
using Category = StoreController::Category;

namespace {

constexpr const char* kMoveClip = "StoreGunSelectionAnimation";
// Indexed by int(Category): weapons, armour, health kits, bullets, coins. The tab arrays in
// selectCategory, kRoutine and counters_ use the same order, so a new category must take the same
// place in all of them.
constexpr float kSelectorY[5] = {217.6f, 109.9f, 1.6f, -107.7f, -215.0f};

bool owned(const std::string& key) { return eng::prefs().getString(key, "") == True; }
void setKey(const std::string& key, const char* value) { eng::prefs().setString(key, value); }

void enableAnimator(eng::ObjectRef o, bool on) {
    if (o)
        if (auto* a = o->get<eng::Animator>()) a->setEnabled(on);
}

template <class T>
const T* at(const std::vector<T>& v, int n) {
    // Null when n is out of range, which lets callers use tables shorter than the picture list.
    // The pointer goes into the vector and must not outlive a change to it.
    return n >= 0 && n < int(v.size()) ? &v[n] : nullptr;
}

std::string textAt(const std::vector<std::string>& v, int n) { return at(v, n) ? *at(v, n) : std::string(); }
std::string priceText(const std::vector<int>& v, int n) { return at(v, n) ? std::to_string(*at(v, n)) : ""; }

/// A money amount as a player reads it: "0.99", "4.99", "10".
std::string moneyText(float amount) {
    char buf[32];
    // Two decimals round away the float's error: 4.99f widens to about 4.98999977 and prints as
    // "4.99".
    std::snprintf(buf, sizeof buf, "%.2f", double(amount));
    std::string s = buf;
    // Only a whole amount loses its decimals: "10.00" becomes "10", while "2.50" stays as it is.
    if (s.size() > 3 && s.compare(s.size() - 3, 3, ".00") == 0) s.resize(s.size() - 3);
    return s;
}

/// Shows `pictures[n]` on the plane and only model n of `models`.
void showItem(eng::ObjectRef plane, const std::vector<eng::TextureRef>& pictures,
              const std::vector<eng::ObjectRef>& models, int n) {
    // A missing picture leaves the old texture on the plane, but the loop over the models runs in
    // any case: if n has no model, all of them end up hidden.
    if (plane)
        if (auto* r = plane->get<eng::MeshRenderer>())
            if (const auto* p = at(pictures, n)) r->texture = *p;
    for (int i = 0; i < int(models.size()); ++i) flow::setActive(models[i], i == n);
}

}  // namespace

// The picture lists decide how many items a category has, and so how far NextGun can go. Name,
// price and model lists may be shorter, because their readers check the index.
int StoreController::itemCount(Category c) const {
    switch (c) {
        case Category::Weapons: return int(gunsTexture.size());
        case Category::Armour: return int(armourTexture.size());
        case Category::HealthKit: return int(healthKitTexture.size());
        case Category::Bullets: return int(bulletsTexture.size());
        case Category::Coins: return int(coinsTexture.size());
    }
    return 0;
}

eng::ObjectRef StoreController::plane(Category c) const {
    switch (c) {
        case Category::Weapons: return gunPlaneGO;
        case Category::Armour: return armourPlaneGO;
        case Category::HealthKit: return healthKitPlaneGO;
        case Category::Bullets: return bulletsPlaneGO;
        case Category::Coins: return coinsPlaneGO;
    }
    return {};
}

// english() and chinese() can both be false. The Change methods then skip their language-dependent
// texts, and those labels keep what they showed before.
bool StoreController::english() const { return read(m_Language) == English; }
bool StoreController::chinese() const { return read(m_Language) == Chinese; }

// Each table holds star counts in the row order of ChangeGun: damage, range, accuracy, maximum
// zoom, reload. A gun index outside 0 to 9 gives null, and ChangeGun then leaves all the stars
// off.
const std::vector<int>* StoreController::gunSpecStars(int gun) const {
    const std::vector<int>* tables[10] = {&Gun0SpecStars, &Gun1SpecStars, &Gun2SpecStars, &Gun3SpecStars,
                                          &Gun4SpecStars, &Gun5SpecStars, &Gun6SpecStars, &Gun7SpecStars,
                                          &Gun8SpecStars, &Gun9SpecStars};
    return gun >= 0 && gun < 10 ? tables[gun] : nullptr;
}

// ---- categories ----------------------------------------------------------------------------------

void StoreController::selectCategory(Category c) {
    // Records the category that NextGun, PreviousGun and playMoveAnimation act on. The buy
    // dialogue is closed so that it cannot stay up over an item of another category.
    selected_ = c;
    selectorYpos_ = kSelectorY[int(c)];
    flow::setActive(buyDialogue, false);
    const eng::ObjectRef tabs[5] = {weaponsTabGO, armourTabGO, healthKitTabGO, bulletTabGO, coinsTabGO};
    const eng::ObjectRef lit[5] = {weaponsTabGOSelected, armourTabGOSelected, healthKitTabGOSelected,
                                   bulletTabGOSelected, coinsTabGOSelected};
    for (int i = 0; i < 5; ++i) {
        flow::setActive(tabs[i], i == int(c));
        flow::setActive(lit[i], i == int(c));
    }
}

// The stock categories show no equipped or purchased tag: those belong to guns and armour.
void StoreController::hidePurchaseTags() {
    flow::setActive(EquippedTag, false);
    flow::setActive(purchasedTag, false);
    flow::setActive(newPurchasedTag, false);
    enableAnimator(EquippedTag, false);
    enableAnimator(newPurchasedTag, false);
}

// counters_ keeps one position per category, so coming back here shows the gun last looked at, not
// the first. lockGO goes on early and gets its final state from showGunPurchase.
void StoreController::WeaponsClicked() {
    clickSound();
    enableAnimator(EquippedTag, false);
    if (gunPlaneGO) gunPlaneGO->transform().setLocalScale({1, 1, 1});
    flow::setText(nameText, textAt(gunsNames, counters_[0]));
    // Guns show star rows in place of a description, so the detail text goes off here; the other
    // four handlers turn it on again.
    flow::setTextEnabled(detailText, false);
    flow::setActive(lockGO, true);
    selectCategory(Category::Weapons);
    ChangeGun();
    showGunPurchase();
    showGunEquipped();
    flow::setText(priceTag, priceText(priceOfGunItems, counters_[0]));
}

void StoreController::ArmourClicked() {
    clickSound();
    enableAnimator(EquippedTag, false);
    if (armourPlaneGO) armourPlaneGO->transform().setLocalScale({1, 1, 1});
    flow::setActive(lockGO, true);
    selectCategory(Category::Armour);
    ChangeArmour();
    flow::setTextEnabled(detailText, true);
    showArmourPurchase();
    flow::setText(priceTag, priceText(priceOfArmourItems, counters_[1]));
}

// Kits are stock with no equipped state, so tags and lock go off. The forget call comes before
// ChangeHealthKit, whose showPackPurchase reads the bought key.
void StoreController::HealthKitClicked() {
    clickSound();
    hidePurchaseTags();
    if (healthKitPlaneGO) healthKitPlaneGO->transform().setLocalScale({1, 1, 1});
    forgetHealthKitPurchased();
    flow::setActive(lockGO, false);
    selectCategory(Category::HealthKit);
    ChangeHealthKit();
    flow::setTextEnabled(detailText, true);
    flow::setText(priceTag, priceText(priceOfHealthKitItems, counters_[2]));
}

void StoreController::BulletsClicked() {
    clickSound();
    hidePurchaseTags();
    if (bulletsPlaneGO) bulletsPlaneGO->transform().setLocalScale({1, 1, 1});
    forgetBulletsPurchased();
    flow::setActive(lockGO, false);
    selectCategory(Category::Bullets);
    ChangeBullets();
    flow::setTextEnabled(detailText, true);
    flow::setText(priceTag, priceText(priceOfBulletsItems, counters_[3]));
}

void StoreController::CoinsClicked() {
    clickSound();
    hidePurchaseTags();
    if (coinsPlaneGO) coinsPlaneGO->transform().setLocalScale({1, 1, 1});
    forgetCoinsPurchased();
    selectCategory(Category::Coins);
    ChangeCoins();
    flow::setActive(lockGO, false);
    flow::setTextEnabled(detailText, true);
    // Coin prices are floats shown through moneyText: 4.99 gives "4.99 $". With no price for this
    // index the tag keeps its old text, whereas priceText would clear it.
    if (const float* p = at(priceOfCoinsItems, counters_[4])) flow::setText(priceTag, moneyText(*p) + " $");
}

// ---- item moves ----------------------------------------------------------------------------------

void StoreController::NextGun() {
    // Serves every category despite its name: selected_ picks the counter. The buy dialogue closes
    // even when there is no further item.
    flow::setActive(buyDialogue, false);
    enableAnimator(purchasedTag, false);
    int& n = counters_[int(selected_)];
    // Stops at the last item without wrapping: with 3 pictures the counter goes 0, 1, 2 and stays
    // at 2. An empty category compares 0 < -1, so nothing moves.
    if (n < itemCount(selected_) - 1) {
        ++n;
        playMoveAnimation();
    }
    bool playing = false;
    if (eng::ObjectRef p = plane(selected_))
        if (auto* a = p->get<eng::Animation>()) playing = a->isPlaying(kMoveClip);
    eng::log::info(std::string("animation : ") + (playing ? "True" : "False"));
}

void StoreController::PreviousGun() {
    flow::setActive(buyDialogue, false);
    enableAnimator(purchasedTag, false);
    int& n = counters_[int(selected_)];
    if (n > 0) {
        --n;
        playMoveAnimation();
    }
}

void StoreController::playMoveAnimation() {
    eng::log::info("inside play animation");
    clickSound();
    if (gunPlaneGO)
        if (auto* a = gunPlaneGO->get<eng::Animation>()) {
            // Enabling an animation player restarts its default clip, if it plays automatically,
            // and drops the one in progress. For guns this must come before play() below, or the
            // restart would replace the move clip.
            a->setEnabled(false);
            a->setEnabled(true);
        }
    if (eng::ObjectRef p = plane(selected_))
        if (auto* a = p->get<eng::Animation>()) a->play(kMoveClip);
    // The new item appears halfway through the flip.
    static const char* const kRoutine[5] = {"ChangeGun", "ChangeArmour", "ChangeHealthKit", "ChangeBullets",
                                            "ChangeCoins"};
    // The counter has already changed, and the routine reads it when it runs, so two presses
    // within 0.2 seconds show the newer item at once. The strings must match the method names.
    invoke(kRoutine[int(selected_)], 0.2f);
}

// ---- showing one item ----------------------------------------------------------------------------

void StoreController::ChangeGun() {
    const int n = counters_[int(Category::Weapons)];
    enableAnimator(EquippedTag, false);
    const std::vector<eng::ObjectRef>* rows[5] = {&starsOfDamage, &starsOfRange, &starsOfAccuracy, &starsOfMaxZoom,
                                                  &starsOfReload};
    // Stars are only switched on further down, so all go off first; otherwise stepping from a row
    // of 4 to one of 2 would leave 4 lit.
    for (auto* row : rows)
        for (eng::ObjectRef star : *row) flow::setActive(star, false);
    showGunEquipped();
    showItem(gunPlaneGO, gunsTexture, Weapons3D_GO, n);
    if (const std::vector<int>* stars = gunSpecStars(n)) {
        const int rowCount = std::min<int>(int(GunSpecsTotal.size()), 5);
        for (int r = 0; r < rowCount; ++r) {
            // A table with fewer values than rows counts the missing ones as 0. The inner loop
            // also stops at the row's own size: a value of 7 in a row of 5 stars lights 5.
            const int lit = r < int(stars->size()) ? (*stars)[r] : 0;
            for (int s = 0; s < lit && s < int(rows[r]->size()); ++s) flow::setActive((*rows[r])[s], true);
        }
    }
    flow::setText(priceTag, priceText(priceOfGunItems, n));
    flow::setText(nameText, textAt(gunsNames, n));
    showGunPurchase();
}

void StoreController::ChangeArmour() {
    const int n = counters_[int(Category::Armour)];
    enableAnimator(EquippedTag, false);
    showItem(armourPlaneGO, armourTexture, Armours3D_GO, n);
    flow::setText(priceTag, priceText(priceOfArmourItems, n));
    flow::setText(nameText, textAt(armourNames, n));
    if (english()) flow::setText(detailText, textAt(armourDetailText, n));
    else if (chinese()) flow::setText(detailText, textAt(armourChineseDetailText, n));
    // Equipped state first, then purchase state. Both write purchasedTag by the same rule: owned
    // but not equipped.
    showArmourEquipped();
    showArmourPurchase();
}

void StoreController::ChangeHealthKit() {
    const int n = counters_[int(Category::HealthKit)];
    forgetHealthKitPurchased();
    enableAnimator(EquippedTag, false);
    showItem(healthKitPlaneGO, healthKitTexture, HealthKits3D_GO, n);
    flow::setText(priceTag, priceText(priceOfHealthKitItems, n));
    if (english()) {
        flow::setText(nameText, textAt(healthKitNames, n));
        flow::setText(detailText, textAt(healthKitDetailText, n));
    } else if (chinese()) {
        flow::setText(nameText, textAt(healthChineseKitNames, n));
        flow::setText(detailText, textAt(healthChineseKitDetailText, n));
    }
    showPackPurchase(Category::HealthKit);
}

void StoreController::ChangeBullets() {
    const int n = counters_[int(Category::Bullets)];
    forgetBulletsPurchased();
    enableAnimator(EquippedTag, false);
    showItem(bulletsPlaneGO, bulletsTexture, BulletsPack3D_GO, n);
    flow::setText(priceTag, priceText(priceOfBulletsItems, n));
    if (english()) {
        flow::setText(nameText, textAt(bulletsNames, n));
        flow::setText(detailText, textAt(bulletsDetailText, n));
    } else if (chinese()) {
        flow::setText(nameText, textAt(bulletsChineseNames, n));
        flow::setText(detailText, textAt(bulletsChineseDetailText, n));
    }
    showPackPurchase(Category::Bullets);
}

void StoreController::ChangeCoins() {
    const int n = counters_[int(Category::Coins)];
    forgetCoinsPurchased();
    enableAnimator(EquippedTag, false);
    showItem(coinsPlaneGO, coinsTexture, CoinsPack3D_GO, n);
    if (const float* p = at(priceOfCoinsItems, n)) flow::setText(priceTag, moneyText(*p) + " $");
    if (english()) {
        flow::setText(nameText, textAt(coinsNames, n));
        flow::setText(detailText, textAt(coinsDetailText, n));
    } else if (chinese()) {
        flow::setText(nameText, textAt(coinsChineseNames, n));
        flow::setText(detailText, textAt(coinsChineseDetailText, n));
    }
    showPackPurchase(Category::Coins);
}

// ---- states --------------------------------------------------------------------------------------

void StoreController::showGunPurchase() {
    // An unowned gun shows price, coin icon, buy button and lock; an owned one shows none of them.
    // With GunEquipped at 0, owned gun 2 gets purchasedTag, while gun 0 leaves the place to
    // EquippedTag.
    const int n = counters_[int(Category::Weapons)];
    const bool isOwned = owned(gunBought(n));
    flow::setActive(priceImage, !isOwned);
    flow::setActive(coinsTex, !isOwned);
    flow::setActive(cashTex, false);
    flow::setActive(buyBtn, !isOwned);
    flow::setActive(lockGO, !isOwned);
    flow::setActive(purchasedTag, isOwned && read(GunEquipped) != n);
}

void StoreController::showArmourPurchase() {
    const int n = counters_[int(Category::Armour)];
    const bool isOwned = owned(armourBought(n));
    flow::setActive(priceImage, !isOwned);
    flow::setActive(coinsTex, !isOwned);
    flow::setActive(cashTex, false);
    flow::setActive(buyBtn, !isOwned);
    flow::setActive(lockGO, !isOwned);
    flow::setActive(purchasedTag, isOwned && read(ArmourEquipped) != n);
}

void StoreController::showGunEquipped() {
    // GunEquipped decides, and the per-gun keys follow it, so this display method also writes
    // preferences. Other guns get False each time; the equipped gun's key is written True only
    // while that gun is on screen.
    const int n = counters_[int(Category::Weapons)];
    const int equipped = read(GunEquipped);
    flow::setActive(EquippedTag, false);
    flow::setActive(purchasedTag, false);
    flow::setActive(newPurchasedTag, false);
    for (int i = 0; i < itemCount(Category::Weapons); ++i)
        if (i != equipped) setKey(gunEquipped(i), False);
    if (n == equipped) {
        setKey(gunEquipped(n), True);
        flow::setActive(purchasedTag, false);
        flow::setActive(EquippedTag, true);
    } else {
        flow::setActive(EquippedTag, false);
        if (owned(gunBought(n))) flow::setActive(purchasedTag, true);
    }
}

void StoreController::showArmourEquipped() {
    // Works as showGunEquipped does, but hidePurchaseTags also stops the tag animators. If
    // ArmourEquipped matches no armour, each key becomes False and no EquippedTag shows.
    const int n = counters_[int(Category::Armour)];
    const int equipped = read(ArmourEquipped);
    hidePurchaseTags();
    for (int i = 0; i < itemCount(Category::Armour); ++i)
        if (i != equipped) setKey(armourEquipped(i), False);
    eng::log::info(std::to_string(equipped) + " purchased");
    if (n == equipped) {
        setKey(armourEquipped(n), True);
        flow::setActive(purchasedTag, false);
        flow::setActive(EquippedTag, true);
    } else {
        flow::setActive(EquippedTag, false);
        if (owned(armourBought(n))) flow::setActive(purchasedTag, true);
    }
}

void StoreController::showPackPurchase(Category c) {
    const int n = counters_[int(c)];
    // Coins are paid for with cash and can be bought again at once, so price and buy button stay
    // on without a look at a bought key.
    if (c == Category::Coins) {
        flow::setActive(priceImage, true);
        flow::setActive(coinsTex, false);
        flow::setActive(cashTex, true);
        flow::setActive(buyBtn, true);
        flow::setActive(newPurchasedTag, false);
        return;
    }
    // Reads the bullets key for anything but HealthKit, so guns and armour must go through their
    // own methods. While the key is True, the just-bought tag takes the place of price and buy
    // button.
    const bool justBought = owned(c == Category::HealthKit ? healthKitBought(n) : bulletsBought(n));
    flow::setActive(priceImage, !justBought);
    flow::setActive(coinsTex, !justBought);
    flow::setActive(cashTex, false);
    flow::setActive(buyBtn, !justBought);
    flow::setActive(newPurchasedTag, justBought);
}
