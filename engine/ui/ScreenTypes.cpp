/*
 * Gives the type registry the screen components under their names, from shared bases to concrete
 * controls, and then sets the update order of the input field. It is one straight run of calls
 * with no state of its own; the order of the lines is what matters.
 */
#include "engine/ui/ScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ObjectActivator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TriggerArea2D.h"

namespace engine {

// A new screen component needs a line here to be registered with the others, placed after the type
// it derives from.
void RegisterScreenTypes(TypeRegistry& types) {
    // Bases first: references may name them (Ref<Graphic>, Ref<Selectable>).
    types.Register<UIBehaviour>("UIBehaviour");
    types.Register<Graphic>("Graphic");
    types.Register<Selectable>("Selectable");
    // The layout bases go from general to specific, ahead of the concrete groups further down.
    types.Register<LayoutGroup>("LayoutGroup");
    types.Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    types.Register<RectTransform>("RectTransform");
    types.Register<Canvas>("Canvas");
    types.Register<CanvasGroup>("CanvasGroup");
    types.Register<RectMask2D>("RectMask2D");
    types.Register<Mask>("Mask");
    types.Register<Image>("Image");
    types.Register<RawImage>("RawImage");
    types.Register<Text>("Text");
    types.Register<Button>("Button");
    types.Register<Toggle>("Toggle");
    types.Register<ToggleGroup>("ToggleGroup");
    types.Register<Slider>("Slider");
    types.Register<Scrollbar>("Scrollbar");
    types.Register<ScrollRect>("ScrollRect");
    // SetExecutionOrder names this type again at the end, so this line has to stay ahead of it.
    types.Register<InputField>("InputField");
    types.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    types.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    types.Register<GridLayoutGroup>("GridLayoutGroup");
    types.Register<LayoutElement>("LayoutElement");
    types.Register<ContentSizeFitter>("ContentSizeFitter");
    types.Register<EventTrigger>("EventTrigger");
    types.Register<TriggerArea2D>("TriggerArea2D");
    types.Register<Joystick>("Joystick");
    types.Register<Animator>("Animator");
    types.Register<ParticleSystem>("ParticleSystem");
    types.Register<ObjectActivator>("ObjectActivator");
    // Screen controls update early, so game code sees this frame's values.
    types.SetExecutionOrder<InputField>(-100);
}

} // namespace engine
