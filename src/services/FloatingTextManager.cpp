/*
 * Queues numbers and words for battle actors and releases them one after another as floating
 * objects. `CreateFloatingText` only stores a request. `Update` takes the front of a queue once
 * that queue's timer passes `limit` and starts `CreateStep`, which waits for a fixed update,
 * describes the text and fires `onTextReleased`. `Awake` has bound `MakeText` to that event, and
 * it builds the object from a template. `Init` supplies the translated words and the screen
 * multiplier used for font sizes and offsets.
 */
#include "services/FloatingTextManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "data/DataManager.h"
#include "data/UiUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/FloatingText.h"

namespace {
// A missing gameplay manager also counts as no battle, so `Update` treats its disappearance as the
// battle's end.
bool InBattle() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay && gameplay->IsGameplay();
}
} // namespace

const char* FloatingTextManager::LabelKey(TextType type) {
    // SpeedDown shows the override word and Ovveride the damage-in word: there are no labels of
    // their own.
    switch (type) {
    case TextType::DamageIn: return "lbl_float_damage_in";
    case TextType::DamageOut: return "lbl_float_damage_out";
    case TextType::HealOverTime: return "lbl_float_hot";
    case TextType::Heal: return "lbl_float_heal";
    case TextType::DamageOverTime: return "lbl_float_dot";
    case TextType::Stun: return "lbl_float_stun";
    case TextType::AttackUp: return "lbl_float_atack_up";
    case TextType::AttackDown: return "lbl_float_attack_down";
    case TextType::ArmorUp: return "lbl_float_armor_up";
    case TextType::ArmorDown: return "lbl_float_armor_down";
    case TextType::SpeedUp: return "lbl_float_speed_up";
    case TextType::SpeedDown: return "lbl_float_override";
    case TextType::Ovveride: return "lbl_float_damage_in";
    case TextType::Muted: return "lbl_float_muted";
    case TextType::Swap: return "lbl_float_swap";
    // Null means the type has no word: `Init` adds no entry for it and `Word` returns an empty
    // string.
    default: return nullptr;
    }
}

void FloatingTextManager::Awake() { onTextReleased.Add(*this, &FloatingTextManager::MakeText); }

const engine::TemplateName& FloatingTextManager::TemplateFor(Template templ) const {
    switch (templ) {
    case Template::RIGHT_BMP: return popupTextRightBMP;
    case Template::LEFT_BMP: return popupTextLeftBMP;
    case Template::LEFT_TMP: return popupTextLeftTMP;
    case Template::RIGHT_TMP: return popupTextRightTMP;
    }
    // Reached only by a value outside the four members.
    return popupTextRightBMP;
}

engine::Ref<engine::Canvas> FloatingTextManager::FloatCanvas() {
    if (floatCanvas) return floatCanvas;
    engine::Ref<engine::GameObject> holder =
        engine::RectTransform::CreateObject("FloatCanvas", engine::Ref<engine::Transform>(GetTransform()));
    engine::Ref<engine::Canvas> canvas = holder->AddComponent<engine::Canvas>();
    // Sizes are screen pixels: the font multiplier already follows the screen's width.
    canvas->scaleMode = engine::Canvas::ScaleMode::CONSTANT_PIXEL_SIZE;
    canvas->sortingOrder = FLOAT_CANVAS_SORTING;
    floatCanvas = canvas;
    return canvas;
}

void FloatingTextManager::MakeText(const ReleasedText& released) {
    const engine::TemplateName& path = TemplateFor(released.templ);
    const auto tpl = engine::Resources::Load(path.Str());
    if (!tpl) return;
    engine::Ref<engine::Canvas> canvas = FloatCanvas();
    // The text becomes a direct child of the canvas, because `FollowTop` looks for the canvas on
    // the immediate parent.
    engine::Ref<engine::GameObject> made = engine::Instantiate(tpl, engine::Ref<engine::Transform>(canvas->GetTransform()));
    if (!made) return;
    engine::Ref<FloatingText> floating = made->GetComponent<FloatingText>();
    if (!floating) {
        engine::LogError("FloatingTextManager: template " + path.Str() + " has no FloatingText");
        // `FloatingText` is what removes the object when its time is up, so without that component
        // the object would stay on screen.
        engine::Destroy(made);
        return;
    }
    if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance()) {
        // Index -1 means the player; other indexes resolve to the enemy that is current when the
        // text is made, not when it was requested.
        const engine::Ref<Torqa> top = released.indexActor == -1 ? gameplay->GetTorqaByType(TorqaType::Player)
                                                             : gameplay->GetTorqaById(gameplay->GetCurrEnemyIndex());
        if (top) floating->followTorqa = engine::Ref<engine::GameObject>(top->GetGameObject());
    }
    // The canvas counts screen pixels: offsets and the rise grow with the screen, as the font does.
    floating->rise *= fontTextMultiplier;
    if (floating->content) floating->content->anchoredPosition *= fontTextMultiplier;
    floating->SetText(released.text, released.type, *this);
    // `SetText` destroys the object for the type None, so it must be checked before it is placed.
    if (!made->IsDestroyed()) floating->FollowTop();
}

void FloatingTextManager::Init() {
    // Because of this guard the multiplier keeps the screen width read by the first call; a later
    // resize does not change it.
    if (initedDict) return;
    initedDict = true;
    const engine::Ref<DataManager> data = DataManager::Instance();
    for (int i = 1; i <= static_cast<int>(TextType::Swap); ++i) {
        const auto type = static_cast<TextType>(i);
        // Without a data manager the key itself serves as the word, and it stays so because the
        // table is filled once.
        if (const char* key = LabelKey(type))
            dictTextFloat[type] = UiUtil::LabelText(data ? data->GetLabel(key) : std::string(key));
    }
    const int width = engine::Engine::Current()->GetScreen().Width();
    // A width of 1500 gives 1.5, while 800 gives 1, so narrow screens keep the base size.
    fontTextMultiplier = std::max(1.0f, static_cast<float>(width) / 1000.0f);
}

// Decides whether a text is a number or a word: " +25 " gives 25 and "-7" gives -7, while "12%",
// "+-5" and an empty text give nothing.
std::optional<int> FloatingTextManager::ParseWholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // One sign at most: from_chars would still take a '-' after a '+'.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int reports an error, and a foreign character stops the parse before
    // the end; both make the text a word.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void FloatingTextManager::CreateFloatingText(int indexActor, std::string text, TextType type) {
    // An actor's numbers and words wait in separate queues, so neither delays the other. The
    // offset must exceed the spread of actor indexes, or keys of different actors would collide.
    const int key = ParseWholeNumber(text) ? indexActor : indexActor + WORD_KEY_OFFSET;
    if (!queues.contains(key)) {
        queues[key];
        // The first text of a new queue waits out `limit`. The timer keeps running while the queue
        // is empty, so a later text may be released at the next update.
        dictTimer[key] = 0.0f;
    }
    queues[key].push_back(Request{indexActor, std::move(text), type});
}

// Expects the queue key, not the actor index: words are counted under the index plus
// `WORD_KEY_OFFSET`.
std::size_t FloatingTextManager::Pending(int key) const {
    const auto it = queues.find(key);
    return it == queues.end() ? 0 : it->second.size();
}

void FloatingTextManager::Update() {
    // A battle's texts never spill into the next one.
    const bool gameplay = InBattle();
    // Only the change from battle to no battle clears the queues, so requests made before a battle
    // begins are kept.
    if (wasGameplay && !gameplay) {
        queues.clear();
        dictTimer.clear();
    }
    wasGameplay = gameplay;
    if (queues.empty()) return;
    const float delta = engine::Time::DeltaTime();
    for (auto& [key, queue] : queues) {
        float& timer = dictTimer[key];
        timer += delta;
        if (timer > limit && !queue.empty()) {
            Request request = std::move(queue.front());
            queue.pop_front();
            StartRoutine(CreateStep(request.indexActor, std::move(request.text), request.type));
            // Resetting to zero, not subtracting `limit`, means a long frame does not cause a
            // burst of texts afterwards.
            timer = 0.0f;
        }
    }
}

engine::Routine FloatingTextManager::CreateStep(int indexActor, std::string text, TextType type) {
    co_await engine::WaitForFixedUpdate();
    // The battle may end during the wait, and a request already taken from its queue is out of
    // reach of the clearing in `Update`.
    if (!InBattle()) co_return;
    onTextReleased.Invoke(Describe(indexActor, text, type));
}

FloatingTextManager::ReleasedText FloatingTextManager::Describe(int indexActor, std::string_view text,
                                                                    TextType type) const {
    ReleasedText released;
    released.indexActor = indexActor;
    released.text = std::string(text);
    released.type = type;
    const std::optional<int> number = ParseWholeNumber(text);
    const bool player = indexActor == -1;
    // The sides swap between numbers and words: the player's numbers go right and words left, and
    // other actors have the reverse.
    released.templ = number ? (player ? Template::RIGHT_BMP : Template::LEFT_BMP)
                        : (player ? Template::LEFT_TMP : Template::RIGHT_TMP);
    const int kind = static_cast<int>(type);
    if (type == TextType::None) {
        released.destroy = true;
        return released;
    }
    // Keeps the index into the colour table in range. A result that is not filled makes `SetText`
    // leave the labels as the template has them.
    if (kind < 0 || kind > static_cast<int>(TextType::DealDamage)) return released;
    // One colour per type in enum order, read with `kind - 1`; a new type needs its colour at the
    // matching place.
    const glm::vec4 colors[] = {ColorDamageIn, ColorDamageOut, ColorHealOverTime, ColorHeal, ColorDamageOverTime,
                                ColorStun,     ColorAttackUp,  ColorAttackDown,   ColorArmorUp, ColorArmorDown,
                                ColorSpeedUp,  ColorSpeedDowm, ColorOverride,     ColorMuted,  ColorSwap,
                                DealDamage};
    released.filled = true;
    released.color = colors[kind - 1];
    if (kind >= static_cast<int>(TextType::Stun) && kind <= static_cast<int>(TextType::Swap)) {
        released.fontSize = WORD_FONT_SIZE;
    } else {
        // With a multiplier of 1.5, 1000 gives 20 * 1.5 = 30 and 1001 gives 25 * 1.5 = 37 after
        // the fraction is cut. Negative numbers, and texts that are not numbers, take the smaller
        // base.
        const int base = number.value_or(0) <= 1000 ? 20 : 25;
        released.fontSize = static_cast<int>(static_cast<float>(base) * fontTextMultiplier);
    }
    return released;
}

std::string FloatingTextManager::Word(TextType type) {
    // Makes the lookup work even when nothing has called `Init` yet; repeated calls return at
    // once.
    Init();
    const auto word = dictTextFloat.find(type);
    return word != dictTextFloat.end() ? word->second : std::string();
}
