#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Action.h"
#include "engine/core/AssetName.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Canvas;
}

/// Damage numbers and status words over the battle tops: requests are queued per top and per
/// kind (numbers apart from words) and released at least 0.2 s apart, each as one text made from
/// one of four templates on the manager's own canvas. Kept across scene loads; the queues empty
/// when a battle ends.
class FloatingTextManager : public SceneSingleton<FloatingTextManager> {
public:
    enum class TextType : int {
        None = 0,
        DamageIn = 1,
        DamageOut = 2,
        HealOverTime = 3,
        Heal = 4,
        DamageOverTime = 5,
        Stun = 6,
        AttackUp = 7,
        AttackDown = 8,
        ArmorUp = 9,
        ArmorDown = 10,
        SpeedUp = 11,
        SpeedDown = 12,
        Ovveride = 13,
        Muted = 14,
        Swap = 15,
        DealDamage = 16,
    };

    /// Which of the four templates a text is made from.
    enum class Template { RIGHT_BMP, LEFT_BMP, LEFT_TMP, RIGHT_TMP };

    /// A released text, ready to be made: its template, top and look. `destroy` marks a text of
    /// kind None (made and removed at once); `filled` is false for kinds above 16.
    struct ReleasedText {
        int indexActor = 0;
        std::string text;
        TextType type = TextType::None;
        Template templ = Template::RIGHT_BMP;
        bool destroy = false;
        bool filled = false;
        int fontSize = 0;
        glm::vec4 color{1.0f};
    };

    static constexpr float limit = 0.2f;
    static constexpr int WORD_KEY_OFFSET = 1000;
    static constexpr int WORD_FONT_SIZE = 30;
    static constexpr int FLOAT_CANVAS_SORTING = 50;

    engine::TemplateName popupTextRightBMP = "Vexmar/Prefabs/FloatingText/PopupTextRightBMP";
    engine::TemplateName popupTextLeftBMP = "Vexmar/Prefabs/FloatingText/PopupTextLeftBMP";
    engine::TemplateName popupTextLeftTMP = "Vexmar/Prefabs/FloatingText/PopupTextLeftTMP";
    engine::TemplateName popupTextRightTMP = "Vexmar/Prefabs/FloatingText/PopupTextRightTMP";
    /// Parent of every text; made under the manager (screen pixels, over the screens) when the
    /// scene object sets none.
    engine::OptRef<engine::Canvas> floatCanvas;

    glm::vec4 ColorDamageIn{1.0f}, ColorDamageOut{1.0f}, ColorHealOverTime{1.0f}, ColorHeal{1.0f},
        ColorDamageOverTime{1.0f}, ColorStun{1.0f}, ColorAttackUp{1.0f}, ColorAttackDown{1.0f}, ColorArmorUp{1.0f},
        ColorArmorDown{1.0f}, ColorSpeedUp{1.0f}, ColorSpeedDowm{1.0f}, ColorOverride{1.0f}, ColorMuted{1.0f},
        ColorSwap{1.0f}, DealDamage{1.0f};
    float fontTextMultiplier = 1.0f;
    std::map<TextType, std::string> dictTextFloat;
    bool initedDict = false;

    /// Raised in a battle for every released text; the manager itself makes the text from it.
    engine::Event<const ReleasedText&> onTextReleased;

    void Awake() override;

    /// Once: the status words from the labels and the font multiplier from the screen width.
    void Init();
    /// The status word of a kind (after `Init`); empty when the labels give none.
    std::string Word(TextType type);
    /// Queues one text for the top `indexActor` (-1 the player, else the wave number).
    void CreateFloatingText(int indexActor, std::string text, TextType type);
    void Update() override;

    /// The template, size and colour a text gets.
    ReleasedText Describe(int indexActor, std::string_view text, TextType type) const;
    static std::optional<int> ParseWholeNumber(std::string_view text);
    /// The label key of a status kind's word; null for None and DealDamage.
    static const char* LabelKey(TextType type);

    std::size_t Pending(int key) const;

    /// Makes a released text from its template under the float canvas, following its top (the
    /// player's for index -1, else the current enemy) when that top is there.
    void MakeText(const ReleasedText& released);
    const engine::TemplateName& TemplateFor(Template templ) const;
    engine::Ref<engine::Canvas> FloatCanvas();

private:
    struct Request {
        int indexActor = 0;
        std::string text;
        TextType type = TextType::None;
    };
    engine::Routine CreateStep(int indexActor, std::string text, TextType type);

    std::map<int, std::deque<Request>> queues;
    std::map<int, float> dictTimer;
    bool wasGameplay = false;
};
ENGINE_FIELDS(FloatingTextManager, popupTextRightBMP, popupTextLeftBMP, popupTextLeftTMP, popupTextRightTMP, floatCanvas,
              ColorDamageIn, ColorDamageOut, ColorHealOverTime, ColorHeal, ColorDamageOverTime, ColorStun,
              ColorAttackUp, ColorAttackDown, ColorArmorUp, ColorArmorDown, ColorSpeedUp, ColorSpeedDowm,
              ColorOverride, ColorMuted, ColorSwap, DealDamage)
