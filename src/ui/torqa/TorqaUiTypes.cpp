/*
 * Ties each component class of the Torqa screens to the string a template uses to ask for it.
 * Everything is registered in a single pass over one registry, and each string repeats its class
 * name exactly.
 */
#include "ui/torqa/TorqaUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/torqa/Codex.h"
#include "ui/torqa/CodexList.h"
#include "ui/torqa/ItemEquipped.h"
#include "ui/torqa/ItemList.h"
#include "ui/torqa/ItemListWorkshop.h"
#include "ui/torqa/SkillInfo.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/TorqaAnimation.h"
#include "ui/torqa/TorqaListItem.h"
#include "ui/torqa/TorqaListTutorial.h"
#include "ui/torqa/TorqaSkill.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/torqa/UISelectGCT.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"
// The workshop's potion popup.
#include "ui/torqa/UiManageItemEquipPopUp.h"
#include "ui/torqa/UnpackListWorkshop.h"

void RegisterTorqaUiTypes(engine::TypeRegistry& types) {
    // The name is a plain literal, separate from the type argument. Renaming a class does not
    // change it, and changing the literal breaks each template that still uses the old string.
    types.Register<Torqa3DView>("Torqa3DView");
    types.Register<UiWorkshopMenu>("UiWorkshopMenu");
    types.Register<UiManageItemEquipPopUp>("UiManageItemEquipPopUp");   // the workshop's potion popup
    types.Register<UiManageTorqaList>("UiManageTorqaList");
    types.Register<UiManageTorqaInfo>("UiManageTorqaInfo");
    types.Register<UISelectGCT>("UISelectGCT");
    types.Register<UISelectVovozuv>("UISelectVovozuv");
    types.Register<UISelectCodex>("UISelectCodex");
    types.Register<UISelectTrail>("UISelectTrail");
    types.Register<UiConvert>("UiConvert");
    types.Register<ItemList>("ItemList");
    types.Register<UnpackListWorkshop>("UnpackListWorkshop");
    types.Register<TorqaAnimation>("TorqaAnimation");
    types.Register<TorqaListItem>("TorqaListItem");
    types.Register<TorqaListTutorial>("TorqaListTutorial");
    types.Register<ItemListWorkshop>("ItemListWorkshop");
    types.Register<ItemEquipped>("ItemEquipped");
    // The detail screen's rows and the codex strip.
    types.Register<SkillInfo>("SkillInfo");
    // Registered so that a template may carry it; its own SetData only sizes the effect list with
    // empty entries.
    types.Register<TorqaSkill>("TorqaSkill");
    types.Register<CodexList>("CodexList");
    types.Register<Codex>("Codex");
}
