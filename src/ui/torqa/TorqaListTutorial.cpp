/*
 * Fills a tutorial row from its id when the row is enabled and writes the name to the label a
 * moment later through a routine. Selecting the row hands its number and the record found at
 * enabling to the tutorial manager, then reports the choice. The selection therefore relies on
 * OnEnable having run with the id already set.
 */
#include "ui/torqa/TorqaListTutorial.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/P_Torqa.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/AnalyticTypes.h"
#include "services/ResourceManager.h"
#include "tutorial/TutorialManager.h"

void TorqaListTutorial::OnEnable() {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    pTorqa = views ? views->GetTorqaByIDRef(id) : nullptr;
    if (pTorqa) {
        id = pTorqa->id;
        torqaName = engine::text::ToUpper(pTorqa->Name());
    }
    if (torqaIcon) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        if (const std::optional<std::string> sprite = resources ? resources->GetSprite(id) : std::nullopt) torqaIcon->sprite = *sprite;
    }
    SetText();
}

void TorqaListTutorial::SetText() { StartRoutine(NameLater(engine::Ref<TorqaListTutorial>(this)), "name"); }

engine::Routine TorqaListTutorial::NameLater(engine::Ref<TorqaListTutorial> row) {
    co_await engine::WaitForSeconds(0.1);
    // The row can be destroyed during the 0.1 second wait, so it is checked again before its label
    // is touched.
    if (row && !row->IsDestroyed() && row->lblTorqaName) row->lblTorqaName->SetText(row->torqaName);
}

void TorqaListTutorial::SelectTorqa() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (const engine::Ref<TutorialManager> tutor = game ? engine::Ref<TutorialManager>(game->tutorialManager) : engine::Ref<TutorialManager>()) {
        tutor->torqaIdSelected = intTorqa;
        tutor->pTorqaSelected = pTorqa;
    }
    // Without a record the choice above is still stored, with a null record, but no event is sent.
    if (pTorqa && !pTorqa->id.empty()) GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::tutorial_choose_torqa), "TorqaId", pTorqa->id);
}
