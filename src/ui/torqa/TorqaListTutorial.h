#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}
struct P_Torqa;

/// One starter-top row of the tutorial's first-top choice; it fills itself from its id.
class TorqaListTutorial : public engine::Component {
public:
    std::string id;
    engine::OptRef<engine::Text> lblTorqaName;
    engine::OptRef<engine::Image> torqaIcon;
    std::string torqaName;
    std::shared_ptr<P_Torqa> pTorqa;
    /// The starter's number, sent with the first-top choice.
    int intTorqa = 0;

    void OnEnable() override;
    /// Records this starter as the tutorial's choice.
    void SelectTorqa();
    const std::string& GetId() const { return id; }
    void Show(bool show) { GetGameObject().SetActive(show); }
    void SetText();

private:
    static engine::Routine NameLater(engine::Ref<TorqaListTutorial> row);
};
ENGINE_FIELDS(TorqaListTutorial, id, lblTorqaName, torqaIcon, intTorqa)
ENGINE_METHODS(TorqaListTutorial, SelectTorqa)
