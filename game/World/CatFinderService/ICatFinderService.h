#pragma once

namespace game::CatFinderService {

// True while a held prop outlines the cat as its drop target.
class ICatFinderService {
public:
    virtual ~ICatFinderService() = default;
    virtual void SetHasActiveOutline(bool value) = 0;
    virtual bool HasActiveOutline() const = 0;
};

class CatFinderService final : public ICatFinderService {
public:
    void SetHasActiveOutline(bool value) override { _hasActiveOutline = value; }
    bool HasActiveOutline() const override { return _hasActiveOutline; }

private:
    bool _hasActiveOutline = false;
};

}  // namespace game::CatFinderService
