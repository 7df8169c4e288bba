#pragma once

namespace engine::ui {

// Registers the UI components by class name (ComponentRegistry), so that templates can carry them and
// Instantiate copies them: RectTransform, Canvas, CanvasScaler, Image, RawImage, Text, Button, Toggle,
// CanvasGroup, ScrollRect, InputField, GraphicRaycaster, EventSystem, RectMask2D. Calling it again, or
// after another registration of the same classes, changes nothing.
void RegisterUiComponents();

}  // namespace engine::ui
