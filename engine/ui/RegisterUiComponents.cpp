/*
 * Makes the UI component classes known to the component registry and sees to it that a field
 * copier is present.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldCopier.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

// The copier is installed only when the registry has none, so one that was set earlier stays in
// use. A new UI component needs its own line here, and the fields that its copies should keep must
// be visited in its OwnFields().
void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasScaler>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<RawImage>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<InputField>();
    ComponentRegistry::Register<GraphicRaycaster>();
    ComponentRegistry::Register<EventSystem>();
    ComponentRegistry::Register<RectMask2D>();
    // Copies made by Instantiate keep the fields listed above.
    if (!ComponentRegistry::GetFieldCopier())
        FieldCopier::Install();
}

}  // namespace engine::ui
