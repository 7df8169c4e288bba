#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "packages/navigation/Utils/DataBinder/DataBinder.h"
#include "packages/navigation/Utils/DataBinder/IDataBinder.h"

namespace engine {
class DiContainer;
}

namespace game::Navigation::Base {

template <class TBaseScreen>
class BaseScreensInstancesManager;

// The root component of every screen. Its navigator drives the four lifecycle steps; every override
// runs `onComplete` exactly once, when the step has finished (at once or after an animation), since
// the navigator chains its next step to it. An override that keeps the base behaviour calls the base
// step with the same `onComplete` and does not run it itself.
//
// Data binders are polled late in every frame while the screen's object is active and binding is
// enabled: from creation until OnBecameInactive, and again after the next OnBecameActive.
class BaseScreen : public engine::Component {
    ENGINE_COMPONENT(BaseScreen)

public:
    using OnComplete = std::function<void()>;

    // Set on the template: a poolable screen is kept for reuse on release instead of destroyed.
    bool IsPoolable() const noexcept { return _isPoolable; }
    bool IsDataBindersEnabled() const noexcept { return _isDataBindersEnabled; }

    virtual void OnAppear(const OnComplete& onComplete);
    virtual void OnDisappear(const OnComplete& onComplete);
    // Runs `onComplete`, then enables the data binders.
    virtual void OnBecameActive(const OnComplete& onComplete);
    // Runs `onComplete`, then disables the data binders.
    virtual void OnBecameInactive(const OnComplete& onComplete);

    // Polls the binders in the order they were added; an exception ends this frame's poll.
    void LateUpdate() override;
    ENGINE_FIELDS(BaseScreen);

protected:
    BaseScreen() = default;

    void SetPoolable(bool poolable) noexcept { _isPoolable = poolable; }

    // Makes a binder (which shows the current value at once) and appends it.
    template <class T>
    void BindData(typename Utils::DataBinder<T>::Getter getter, typename Utils::DataBinder<T>::Setter setter,
                  typename Utils::DataBinder<T>::Comparator comparator) {
        _dataBinders.push_back(std::make_unique<Utils::DataBinder<T>>(std::move(getter), std::move(setter),
                                                                      std::move(comparator)));
    }

private:
    template <class TBaseScreen>
    friend class BaseScreensInstancesManager;

    bool _isPoolable = false;
    bool _isDataBindersEnabled = true;
    std::vector<std::unique_ptr<Utils::IDataBinder>> _dataBinders;
    // The container the screen was made through; it lives as long as the screen.
    std::shared_ptr<engine::DiContainer> _instanceContainer;
};

}  // namespace game::Navigation::Base
