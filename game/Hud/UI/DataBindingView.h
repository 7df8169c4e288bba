#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "packages/navigation/Utils/DataBinder/DataBinder.h"
#include "packages/navigation/Utils/DataBinder/IDataBinder.h"

namespace game::UI {

// Gives a plain view component the late-frame polling of data binders that screens have: while the
// component runs and binding is on, every binder is polled in the order it was added. Enabling the
// component (or ResumeBindings) turns binding on, disabling it (or PauseBindings) off.
class DataBindingView : public engine::Component {
    ENGINE_COMPONENT(DataBindingView)

public:
    void PauseBindings() noexcept { _isDataBindersEnabled = false; }
    void ResumeBindings() noexcept { _isDataBindersEnabled = true; }
    bool IsBindingEnabled() const noexcept { return _isDataBindersEnabled; }

    // An exception from a binder ends this frame's poll.
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    DataBindingView() = default;

    // Makes a binder (which shows the current value at once) and appends it.
    template <class T>
    void BindData(typename Navigation::Utils::DataBinder<T>::Getter getter,
                  typename Navigation::Utils::DataBinder<T>::Setter setter,
                  typename Navigation::Utils::DataBinder<T>::Comparator comparator) {
        _dataBinders.push_back(std::make_unique<Navigation::Utils::DataBinder<T>>(
            std::move(getter), std::move(setter), std::move(comparator)));
    }

private:
    std::vector<std::unique_ptr<Navigation::Utils::IDataBinder>> _dataBinders;
    bool _isDataBindersEnabled = true;
};

}  // namespace game::UI
