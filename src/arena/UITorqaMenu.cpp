/*
 * Runs the top shop: it builds the rows, tracks the selected top, sets the action buttons, and
 * handles buying, upgrading, equipping and advert rewards. Init fills the two lists over several
 * fixed updates, and Refresh later decides which rows show. An action changes the game manager's
 * collection, balance or equipped id first and then calls Refresh, which selects the equipped row
 * again. That selection repaints the rows, the buttons and the displayed top. Advert rewards
 * arrive through callbacks that check the selection afresh.
 */
#include "arena/UITorqaMenu.h"

#include <algorithm>

#include "arena/AdsManager_Rondix.h"
#include "arena/ArenaScreen.h"
#include "arena/DatabaseManager_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "arena/LabelNumber.h"
#include "arena/ResourceManager_Rondix.h"
#include "arena/SDKController.h"
#include "arena/Torqa_Rondix.h"
#include "arena/UIHomeMenu.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UISkinList.h"
#include "arena/UITorqaList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

// These are rank ids from the table. KILO also fits a row's rankId, but GIGA must be compared with
// RankOf, because the row folds higher ranks to 2.
constexpr int KILO = 1;
constexpr int GIGA = 3;

engine::Ref<GameManager_Rondix> Game() { return FindSingleton<GameManager_Rondix>(); }
engine::Ref<DatabaseManager_Rondix> Tables() { return FindSingleton<DatabaseManager_Rondix>(); }

// Empty when the SDK controller or its advert manager is absent; callers treat that as no advert
// ready.
engine::Ref<AdsManager_Rondix> Adverts() {
    const engine::Ref<SDKController> sdk = FindSingleton<SDKController>();
    return sdk && sdk->adsManager ? engine::Ref<AdsManager_Rondix>(sdk->adsManager) : engine::Ref<AdsManager_Rondix>();
}

void ShowButton(const engine::OptRef<engine::Button>& button, bool shown) {
    if (button) SetShown(engine::OptRef<engine::GameObject>(button->GetGameObject()), shown);
}

// A row without table data gives 0, which is neither KILO nor GIGA, so it cannot be bought,
// upgraded or given away. Its rankId would still be 1.
int RankOf(const UITorqaList& row) { return row.pTorqa && row.pTorqa->rank ? row.pTorqa->rank->id : 0; }

// Returns an empty reference when the template is null or the made object has no Row component. In
// the second case the object is destroyed, so no unusable entry stays in the list.
template <class Row>
engine::Ref<Row> MakeRow(const std::shared_ptr<const engine::Template>& tpl, const engine::OptRef<engine::RectTransform>& parent) {
    if (!tpl) return {};
    const engine::Ref<engine::GameObject> made =
        engine::Instantiate(tpl, parent ? engine::Ref<engine::Transform>(parent) : engine::Ref<engine::Transform>());
    const engine::Ref<Row> row = made ? made->GetComponent<Row>() : nullptr;
    if (made && !row) engine::Destroy(*made);
    return row;
}

void ScaleChildren(const engine::OptRef<engine::RectTransform>& parent) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (const engine::Ref<engine::Transform> child = parent->GetChild(i)) child->localScale = glm::vec3(1.0f);
}

} // namespace

void UITorqaMenu::Awake() {
    ShopNotif = false;
    const auto bind = [this](const engine::OptRef<engine::Button>& button, void (UITorqaMenu::*method)()) {
        if (button) button->onClick.Add(*this, method);
    };
    bind(closeButton, &UITorqaMenu::Back);
    bind(buyButton, &UITorqaMenu::Buy);
    bind(upgradeButton, &UITorqaMenu::Upgrade);
    bind(equip, &UITorqaMenu::Equip);
    bind(freeTorqaButton, &UITorqaMenu::FreeTorqa);
    bind(freeUpgradeButton, &UITorqaMenu::FreeUpgrade);
    bind(torqaTabButton, &UITorqaMenu::ShowTorqaTab);
    bind(skinTabButton, &UITorqaMenu::ShowSkinTab);
}

void UITorqaMenu::Init() { StartOnController(*this, BuildSteps(), "torqamenu"); }

// Creates at most one row per fixed update to spread the cost of building. Run it once: a second
// run would append every skin to listSkin again.
engine::Routine UITorqaMenu::BuildSteps() {
    const engine::Ref<UITorqaMenu> self(this);
    const engine::Ref<DatabaseManager_Rondix> database = Tables();
    const std::shared_ptr<const engine::Template> topRow =
        self->torqaRowTemplate.empty() ? nullptr : engine::Resources::Load(self->torqaRowTemplate.Str());
    if (database) {
        // The loop waits between rows, so it walks its own copy of the list; a change to the
        // table's vector meanwhile cannot invalidate the iteration.
        const std::vector<std::shared_ptr<P_Torqa_Rondix>> tops = database->pTorqas;
        for (const std::shared_ptr<P_Torqa_Rondix>& top : tops) {
            const engine::Ref<UITorqaList> row = MakeRow<UITorqaList>(topRow, self->listTorqaParent);
            if (row && top) {
                row->menu = self;
                row->SetData(top->id);
                // Rows stay hidden until RefreshSteps has worked out which of a Kilo and its Giga
                // to show.
                row->GetGameObject().SetActive(false);
                self->listTorqa[top->id] = row;
            }
            co_await engine::WaitForFixedUpdate();
        }
    }
    ScaleChildren(self->listTorqaParent);
    if (self->listTorqaParent) self->listTorqaParent->anchoredPosition = {0.0f, -1000.0f};
    const engine::Ref<ResourceManager_Rondix> resources = FindSingleton<ResourceManager_Rondix>();
    const int skins = resources ? static_cast<int>(resources->customTexture.size()) : 0;
    const std::shared_ptr<const engine::Template> skinRow =
        self->skinRowTemplate.empty() ? nullptr : engine::Resources::Load(self->skinRowTemplate.Str());
    // The index is the skin number: five textures give skins 0 to 4. A row that could not be made
    // is skipped without shifting the numbers of later ones.
    for (int i = 0; i < skins; ++i) {
        const engine::Ref<UISkinList> row = MakeRow<UISkinList>(skinRow, self->listSkinParent);
        co_await engine::WaitForFixedUpdate();
        if (!row) continue;
        row->menu = self;
        row->SetData(i);
        self->listSkin.push_back(row);
    }
    ScaleChildren(self->listSkinParent);
}

// Searches the collected ids; without a game manager nothing is owned.
bool UITorqaMenu::IsOwned(const std::string& id) const {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return false;
    const std::vector<std::string>& owned = game->TorqaColledted();
    return std::ranges::find(owned, id) != owned.end();
}

void UITorqaMenu::Refresh() { StartOnController(*this, RefreshSteps(), "torqamenu-refresh"); }

// The first pass shows and repaints all rows, the second hides the unneeded half of each Kilo and
// Giga pair. The shop badge starts false and one affordable purchase or upgrade is enough to set
// it.
engine::Routine UITorqaMenu::RefreshSteps() {
    const engine::Ref<UITorqaMenu> self(this);
    const engine::Ref<GameManager_Rondix> game = Game();
    const engine::Ref<DatabaseManager_Rondix> database = Tables();
    self->ShopNotif = false;
    if (!game) co_return;
    // Balances are written before the empty-list exit, so they are right even while no row has
    // been built.
    self->SetBit(game->Bit());
    self->SetCrystal(game->Crystal());
    if (self->listTorqa.empty()) co_return;
    for (const auto& [id, row] : self->listTorqa) {
        row->GetGameObject().SetActive(true);
        row->Disable(self->IsOwned(id));
    }
    engine::OptRef<UITorqaList> equippedRow;
    for (const auto& [id, row] : self->listTorqa) {
        row->GetGameObject().SetActive(true);
        if (row->pTorqa) {
            if (RankOf(*row) == GIGA) {
                // A Giga shows once owned; it is reached by upgrading its Kilo.
                row->GetGameObject().SetActive(self->IsOwned(id));
            } else if (const std::shared_ptr<B_TorqaEvo_Rondix> evo = database ? database->GetBTorqaEvoByKiloID(id) : nullptr) {
                const auto giga = self->listTorqa.find(evo->GigaID());
                // An owned Giga takes its Kilo's place, so the pair fills one line. The Giga's own
                // turn in the loop also leaves it visible, so the result does not depend on which
                // of the two comes first.
                if (self->IsOwned(evo->GigaID()) && giga != self->listTorqa.end()) {
                    giga->second->GetGameObject().SetActive(true);
                    row->GetGameObject().SetActive(false);
                } else if (!self->IsOwned(evo->GigaID())) {
                    // Something to do: buy this Kilo with bits, or upgrade it with crystals.
                    const int price = row->pTorqa->price;
                    // One price serves both currencies. At a price of 500, an unowned Kilo lights
                    // the badge from 500 bits, an owned one from 500 crystals.
                    if (self->IsOwned(id) ? game->Crystal() >= price : game->Bit() >= price) self->ShopNotif = true;
                }
            }
        }
        if (id == game->TorqaIdEquipped()) equippedRow = row;
    }
    if (equippedRow) {
        // Each refresh moves the selection to the equipped top through ChangeSelectedTorqa, which
        // also resets the buttons and the display. Rows hidden above stay hidden, since Disable
        // does not change whether a row is active.
        equippedRow->SelectTorqa();
        SetShown(equippedRow->equipped, true);
    }
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>();
    if (ui && ui->uiHome) ui->uiHome->ShopNotif(self->ShopNotif);
    self->checkAdActive();
}

void UITorqaMenu::Show() {
    if (GetGameObject().ActiveSelf()) return;
    StartOnController(*this, ShowSteps(), "torqamenu-show");
}

// The object is activated a fixed update before its animation is played. Refresh starts a routine
// of its own, while the skins and the tab are set directly; the menu opens on the tops.
engine::Routine UITorqaMenu::ShowSteps() {
    const engine::Ref<UITorqaMenu> self(this);
    self->GetGameObject().SetActive(true);
    co_await engine::WaitForFixedUpdate();
    PlayState(self->animator, "torqamenuShow");
    self->Refresh();
    self->RefreshSkin();
    self->ChangeTab(true);
}

void UITorqaMenu::Hide() {
    if (!GetGameObject().ActiveSelf()) return;
    StartOnController(*this, HideSteps(), "torqamenu-show");
}

engine::Routine UITorqaMenu::HideSteps() {
    const engine::Ref<UITorqaMenu> self(this);
    PlayState(self->animator, "torqamenuHide");
    co_await engine::WaitForSeconds(0.5);
    // Selecting a row displays its top even when it is not owned, so leaving puts the equipped one
    // back.
    if (const engine::Ref<GameManager_Rondix> game = Game()) game->ChangeDisplayTorqa(game->TorqaIdEquipped());
    self->GetGameObject().SetActive(false);
}

void UITorqaMenu::Back() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_NO);
    UIManager_Rondix::GoTo(UIManager_Rondix::MENU_STATE::HOME);
}

// Only the button leading to the other tab is shown: with tops open, that is the skin button.
void UITorqaMenu::ChangeTab(bool isTorqa) {
    SetShown(torqaTab, isTorqa);
    ShowButton(skinTabButton, isTorqa);
    SetShown(skinTab, !isTorqa);
    ShowButton(torqaTabButton, !isTorqa);
}

// Decides the whole button area for a row. It sets defaults first, then adjusts them by rank and
// ownership, then by whether the top is equipped, so later blocks override earlier ones.
void UITorqaMenu::ChangeSelectedTorqa(engine::Ref<UITorqaList> row) {
    if (!row) return;
    // Must precede the loop: Disable compares each row with this field to give one of them the
    // selected look. The loop also renews isOwned, which the branches below read.
    selectedTorqaList = row;
    for (const auto& [id, other] : listTorqa) other->Disable(IsOwned(id));
    const engine::Ref<GameManager_Rondix> game = Game();
    const int price = row->pTorqa ? row->pTorqa->price : 0;
    SetText(labelTorqaName, row->pTorqa ? row->pTorqa->name() : row->torqaId);
    // All four labels get the same number; the buttons and marks shown below decide which currency
    // it stands for.
    for (const engine::OptRef<engine::Text>& label :
         {labelCoinRequiment, labelCrystalRequiment, labelCoinRequimentNotEnough, labelCrystalRequimentNotEnough})
        SetText(label, std::to_string(price));
    const int bits = game ? game->Bit() : 0;
    const int crystals = game ? game->Crystal() : 0;
    SetShown(fullUpgradeButton, false);
    ShowButton(equip, true);
    ShowButton(uquipped, false);
    SetShown(disabledEquip, true);
    ShowButton(freeTorqaButton, false);
    ShowButton(freeUpgradeButton, false);
    // An owned Kilo can be equipped or upgraded. With a price of 300 and 250 crystals, the upgrade
    // button shows together with its not-enough mark; at exactly 300 the mark is gone.
    if (row->rankId == KILO && row->isOwned) {
        SetShown(disabledEquip, false);
        ShowButton(buyButton, false);
        SetShown(notEnoughBuyButton, false);
        ShowButton(upgradeButton, true);
        SetShown(notEnoughUpgradeButton, crystals < price);
    } else {
        // An unowned Kilo offers only the purchase, measured in bits. Equipping stays covered by
        // disabledEquip from the defaults.
        if (row->rankId == KILO) {
            ShowButton(buyButton, true);
            ShowButton(upgradeButton, false);
            SetShown(notEnoughBuyButton, bits < price);
            SetShown(notEnoughUpgradeButton, false);
        } else {
            ShowButton(buyButton, false);
            ShowButton(upgradeButton, false);
            SetShown(notEnoughBuyButton, false);
            SetShown(notEnoughUpgradeButton, crystals < price);
        }
        // For an owned top of higher rank this lifts the equip block and shows the fully upgraded
        // mark over the upgrade choice.
        if (IsOwned(row->torqaId)) {
            ShowButton(buyButton, false);
            ShowButton(upgradeButton, true);
            SetShown(fullUpgradeButton, row->rankId != KILO);
            ShowButton(equip, true);
            ShowButton(uquipped, false);
            SetShown(disabledEquip, false);
        }
    }
    // Runs after the branches because they show the equip button, which the equipped top replaces
    // with the uquipped one.
    if (game && row->torqaId == game->TorqaIdEquipped()) {
        ShowButton(equip, false);
        ShowButton(uquipped, true);
    }
    if (game) game->ChangeDisplayTorqa(row->torqaId);
    checkAdActive();
}

// Both free buttons follow advert readiness alone. Whether the selected top can really be given or
// upgraded is checked when the reward arrives.
void UITorqaMenu::checkAdActive() {
    const engine::Ref<AdsManager_Rondix> ads = Adverts();
    const bool ready = ads && ads->IsRewardedVideoReady();
    ShowButton(freeTorqaButton, ready);
    ShowButton(freeUpgradeButton, ready);
}

int UITorqaMenu::SelectedPrice() const { return selectedTorqaList && selectedTorqaList->pTorqa ? selectedTorqaList->pTorqa->price : 0; }

// The design event carries the value, the Facebook event carries the top's id instead.
void UITorqaMenu::Event(const std::string& name, int value, const std::string& id) {
    DesignEvent(name, value);
    SDKController::SendFacebookAnalytic(name, "TorqaId", id);
}

// Sells the selected Kilo for bits; a refused purchase changes nothing. A balance equal to the
// price is enough: 1200 bits at a price of 1000 leave 200.
void UITorqaMenu::Buy() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game || !selectedTorqaList || RankOf(*selectedTorqaList) != KILO) return;
    const std::string id = selectedTorqaList->torqaId;
    const int price = SelectedPrice();
    if (IsOwned(id) || game->Bit() < price) return;
    std::vector<std::string> owned = game->TorqaColledted();
    owned.push_back(id);
    game->SetTorqaColledted(std::move(owned));
    game->SetBit(game->Bit() - price);
    // Set before Refresh, which selects whatever is equipped; the new top therefore stays
    // selected.
    game->SetTorqaIdEquipped(id);
    Refresh();
    Event("Buy Torqa", price, id);
}

// Shared by the paid and the advert upgrade. With charge false, both the crystal check and the
// deduction are skipped, while the other conditions hold alike. Returns true only when the Giga
// was added, which callers use to decide whether to send their event.
bool UITorqaMenu::UpgradeSelected(bool charge) {
    const engine::Ref<GameManager_Rondix> game = Game();
    const engine::Ref<DatabaseManager_Rondix> database = Tables();
    if (!game || !database || !selectedTorqaList || RankOf(*selectedTorqaList) != KILO) return false;
    const std::string id = selectedTorqaList->torqaId;
    const int price = SelectedPrice();
    // Only an owned Kilo whose Giga is not owned yet is upgraded.
    if (!IsOwned(id) || (charge && game->Crystal() < price)) return false;
    const std::shared_ptr<B_TorqaEvo_Rondix> evo = database->GetBTorqaEvoByKiloID(id);
    if (!evo || IsOwned(evo->GigaID())) return false;
    std::vector<std::string> owned = game->TorqaColledted();
    // The Kilo stays in the collection beside its Giga. Owning both is what makes RefreshSteps
    // hide the Kilo row.
    owned.push_back(evo->GigaID());
    game->SetTorqaColledted(std::move(owned));
    if (charge) game->SetCrystal(game->Crystal() - price);
    game->SetTorqaIdEquipped(evo->GigaID());
    game->SetUpgradeTorqaCount(game->UpgradeTorqaCount() + 1);
    Refresh();
    return true;
}

void UITorqaMenu::Upgrade() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    // Id and price are taken before the upgrade, because its Refresh moves the selection to the
    // Giga and the event is about the Kilo.
    const std::string id = selectedTorqaList ? selectedTorqaList->torqaId : std::string();
    const int price = SelectedPrice();
    if (UpgradeSelected(true)) Event("Upgrade Torqa", price, id);
}

// Works for any owned rank and costs nothing.
void UITorqaMenu::Equip() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game || !selectedTorqaList || !IsOwned(selectedTorqaList->torqaId)) return;
    const std::string id = selectedTorqaList->torqaId;
    game->SetTorqaIdEquipped(id);
    game->ChangeDisplayTorqa(id);
    Refresh();
    Event("Equip Torqa", SelectedPrice(), id);
}

void UITorqaMenu::FreeTorqa() {
    SoundThenPulse(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<AdsManager_Rondix> ads = Adverts();
    // Readiness is asked again, since the button was shown by an earlier check and the advert may
    // no longer be available.
    if (!ads || !ads->IsRewardedVideoReady() || !selectedTorqaList) return;
    Event("Click Watch Rewarded Ads Free Torqa", SelectedPrice(), selectedTorqaList->torqaId);
    ads->ShowRewardedVideo(engine::Action<>(*this, &UITorqaMenu::GrantFreeTorqa), {});
}

// Runs as the video's reward and uses the row selected at that moment. No bits are taken, and if
// the conditions no longer hold, neither the collection nor the success event is touched.
void UITorqaMenu::GrantFreeTorqa() {
    const engine::Ref<GameManager_Rondix> game = Game();
    // Only a Kilo not owned yet is given; a Giga comes from its Kilo's upgrade.
    if (!game || !selectedTorqaList || RankOf(*selectedTorqaList) != KILO || IsOwned(selectedTorqaList->torqaId)) return;
    const std::string id = selectedTorqaList->torqaId;
    std::vector<std::string> owned = game->TorqaColledted();
    owned.push_back(id);
    game->SetTorqaColledted(std::move(owned));
    game->SetTorqaIdEquipped(id);
    Refresh();
    Event("Success Watch Rewarded Ads Free Torqa", SelectedPrice(), id);
}

void UITorqaMenu::FreeUpgrade() {
    SoundThenPulse(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<AdsManager_Rondix> ads = Adverts();
    if (!ads || !ads->IsRewardedVideoReady() || !selectedTorqaList) return;
    Event("Click Watch Rewarded Ads Free Upgrade", SelectedPrice(), selectedTorqaList->torqaId);
    ads->ShowRewardedVideo(engine::Action<>(*this, &UITorqaMenu::GrantFreeUpgrade), {});
}

void UITorqaMenu::GrantFreeUpgrade() {
    // Copied first for the same reason as in Upgrade: success changes the selection.
    const std::string id = selectedTorqaList ? selectedTorqaList->torqaId : std::string();
    const int price = SelectedPrice();
    if (UpgradeSelected(false)) Event("Success Watch Rewarded Ads Free Upgrade", price, id);
}

void UITorqaMenu::SetBit(int bit) { WriteNumber(labelBit, bit); }
void UITorqaMenu::SetCrystal(int crystal) { WriteNumber(labelCrystal, crystal); }

// Refilling each row renews its lock, name and equipped mark together. UISkinList calls this after
// applying a skin, so the old row loses its mark and the displayed top has its texture set again.
void UITorqaMenu::RefreshSkin() {
    // Skins unlocked since the list was built are unlocked here too.
    for (const engine::Ref<UISkinList>& row : listSkin) row->SetData(static_cast<int>(row->skin));
    const engine::Ref<GameManager_Rondix> game = Game();
    if (game && game->displayTorqa) game->displayTorqa->SetTexture();
}

} // namespace arena
