/*
 * Drives a real SoapContainer through paging, washing, buying and hiding, with test doubles for
 * the save, currency, exchanger and remote config. ShelfJson writes the object tree for a number
 * of cells, and Make wires the services, builds that tree, then initialises and shows the shelf.
 * The tests act through arrows, soap drags, buy clicks or the shelf's own Release and Show, and
 * check the cells and the stock in the repository. Make has to run first, since shelf and
 * repository are null until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Care/WashingZone/SoapContainer.h"
#include "game/Care/WashingZone/SoapPurchaseDataProvider.h"
#include "game/Care/WashingZone/Testing_test.h"
#include "game/Care/WashingZone/WashingItemsService.h"
#include "game/Care/WashingZone/WashingRepository.h"
#include "game/Care/WashingZone/Washing_test.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::WashingZone {
namespace {

constexpr float FRAME = 0.02f;
using Testing::Ref;

// A shelf of `cells` cells (each with its buy panel) over the shipped soap catalogue and template; each
// cell's labels lie outside it, in the shelf's "Labels" group (off in the template, as on the shipped
// canvas).
std::string ShelfJson(int cells) {
    // The three strings grow side by side: for i = 1 the cell sits at View/C1, its labels at
    // Labels/L1, and refs gains the entry that puts the cell in the view's _cells list. The paths
    // must match the names written into the objects, or the references would point at nothing.
    std::string refs;
    std::string objects;
    std::string labels;
    for (int i = 0; i < cells; ++i) {
        const std::string path = "View/C" + std::to_string(i);
        const std::string label = "Labels/L" + std::to_string(i);
        refs += (i ? ", " : "") + Ref(path, "SoapViewCell");
        // The std::string around the separator is needed because C++ cannot add two string
        // literals.
        objects +=
            std::string(i ? ", " : "") + R"({"name": "C)" + std::to_string(i) +
            R"(", "components": [{"type": "SoapViewCell", "fields": {"_soapParent": )" +
            Ref(path + "/Slot", "Transform") + R"(, "_purchasePanel": )" +
            Ref(path + "/Buy", "SoapPurchasePanel") + R"(, "_labels": )" + Ref(label, "RectTransform") +
            R"(}}], "children": [{"name": "Slot"}, {"name": "Buy", "active": false, "components": [{"type": "SoapPurchasePanel"}]}]})";
        labels += std::string(i ? ", " : "") + R"({"name": "L)" + std::to_string(i) +
                  R"(", "active": false, "components": [{"type": "RectTransform"}]})";
    }
    return R"({"name": "Shelf", "components": [{"type": "SoapContainer", "fields": {"_view": )" +
           Ref("View", "SoapContainerView") +
           R"(}}], "children": [{"name": "View", "components": [{"type": "SoapContainerView", "fields": {"_nextSoapButton": )" +
           Ref("View/Next", "SoapContainerButton") + R"(, "_prevSoapButton": )" +
           Ref("View/Prev", "SoapContainerButton") + R"(, "_cells": [)" + refs + R"(]}}], "children": [)" +
           objects +
           R"(, {"name": "Next", "components": [{"type": "BoxCollider"}, {"type": "SoapContainerButton", "fields": {"_collider": )" +
           Ref("View/Next", "BoxCollider") +
           R"(}}]}, {"name": "Prev", "components": [{"type": "BoxCollider"}, {"type": "SoapContainerButton", "fields": {"_collider": )" +
           Ref("View/Prev", "BoxCollider") + R"(}}]}]}, {"name": "Labels", "children": [)" + labels + "]}]}";
}

class ShelfTest : public ::testing::Test {
protected:
    void Make(int cells, std::optional<WashingModel> saved = std::nullopt) {
        // A given stock goes into the save before the repository initialises, so the repository
        // starts from it; without one the shelf offers eleven kinds.
        if (saved) {
            saving->GetPackage<WashingModel>(WashingModel::WASHING_SAVE_KEY, *saved);
        }
        repository = engine::MakeWith<WashingRepository>(saving);
        repository->Initialize();
        container.BindInstance(assets.LoadConfig<SoapConfig>());
        container.Bind<IWashingRepository>().FromInstance(
            std::static_pointer_cast<IWashingRepository>(repository));
        items = engine::MakeWith<WashingItemsService>(
            remote, currency, exchanger, std::static_pointer_cast<IWashingRepository>(repository),
            std::shared_ptr<Configs::RemoteConfigDefaults>());
        // One price is set, LIME at 30 soft currency, before the service initialises; the purchase
        // test counts on this figure.
        remote->values["soapPurchaseData"] = R"([{"Type": "LIME", "Soft": true, "Amount": 30}])";
        items->Initialize();
        container.Bind<IWashingItemsService>().FromInstance(
            std::static_pointer_cast<IWashingItemsService>(items));
        container.Bind<SoapFactory>().AsSingle();
        container.Bind<SoapPurchaseDataProvider>().AsSingle();
        templates.push_back(UI::Testing::TemplateFromJson("Shelf", ShelfJson(cells)));
        shelf = UI::Testing::InstantiateInto(*templates.back(), container).GetComponent<SoapContainer>();
        runtime.Frame(FRAME);
        shelf->Initialize();
        shelf->Show();
        runtime.Frame(FRAME);
    }
    // Joins the shelf's soap indices with spaces, so a window that has wrapped reads as 10 0 1.
    std::string Order() const {
        std::string out;
        for (int index : shelf->Order()) {
            out += (out.empty() ? "" : " ") + std::to_string(index);
        }
        return out;
    }
    void Page(SoapViewScrollDirection direction) {
        (direction == SoapViewScrollDirection::Forward ? shelf->View()->NextButton()
                                                       : shelf->View()->PrevButton())
            ->Click();
    }
    // Drags the shelf's soap of `index` out and lets it go, until it is back in its cell.
    void Use(int index) {
        Soap* soap = shelf->Soaps().at(static_cast<std::size_t>(index)).Get();
        soap->Pick();
        soap->MovePosition({3, 3, 3});
        auto back = soap->Release();
        // Fifteen frames of 0.02 s make 0.30 s, just past the 0.25 s of Soap::ReturnSpeed, so the
        // soap is home and OnUse has been raised before Use returns.
        for (int i = 0; i < 15; ++i) {
            runtime.Frame(FRAME);
        }
    }
    static WashingModel Stock(std::vector<WashingModelItem> items) { return WashingModel{std::move(items)}; }

    // Members are destroyed in reverse order, so the runtime, declared first, outlives the
    // services and templates below.
    engine::Runtime runtime;
    engine::Assets assets{Cat::Testing::ContentRoot()};
    engine::DiContainer container;
    std::shared_ptr<Testing::MemorySavingService> saving = std::make_shared<Testing::MemorySavingService>();
    std::shared_ptr<Testing::TextRemoteConfig> remote = std::make_shared<Testing::TextRemoteConfig>();
    std::shared_ptr<Testing::FakeCurrency> currency = std::make_shared<Testing::FakeCurrency>();
    std::shared_ptr<Testing::FakeExchanger> exchanger = std::make_shared<Testing::FakeExchanger>();
    std::shared_ptr<WashingRepository> repository;
    std::shared_ptr<WashingItemsService> items;
    std::vector<std::shared_ptr<engine::Template>> templates;
    SoapContainer* shelf = nullptr;
};

TEST_F(ShelfTest, TheArrowsPageTheWindowOfThreeCellsAroundElevenKinds) {
    Make(3);
    EXPECT_EQ(Order(), "0 1 2");
    EXPECT_EQ(shelf->View()->Cell(0)->CurrentSoap(), shelf->Soaps()[0].Get());
    // Each step moves the window by one and wraps over the indices 0 to 10: from 0 1 2 a step back
    // brings in 10 at the front and drops 2, and the next one brings in 9. Stepping forward undoes
    // this in reverse.
    const std::vector<std::pair<SoapViewScrollDirection, const char*>> steps = {
        {SoapViewScrollDirection::Forward, "1 2 3"},   {SoapViewScrollDirection::Backward, "0 1 2"},
        {SoapViewScrollDirection::Backward, "10 0 1"}, {SoapViewScrollDirection::Backward, "9 10 0"},
        {SoapViewScrollDirection::Forward, "10 0 1"},  {SoapViewScrollDirection::Forward, "0 1 2"},
    };
    for (const auto& [direction, order] : steps) {
        Page(direction);
        EXPECT_EQ(Order(), order);
    }
    Page(SoapViewScrollDirection::Backward);
    EXPECT_EQ(shelf->View()->Cell(0)->CurrentSoap(), shelf->Soaps()[10].Get())
        << "the cells follow the window";
    EXPECT_EQ(shelf->View()->Cell(0)->Type(), SoapType::UFO);
}

TEST_F(ShelfTest, WithEnoughCellsThereIsNoPagingAndExtraCellsStayEmpty) {
    // Two kinds fit into three cells, so the arrow has nothing to bring in and cell 2 holds no
    // soap.
    Make(3, Stock({{SoapType::BLUE, 1}, {SoapType::LIME, 2}}));
    EXPECT_EQ(Order(), "0 1");
    Page(SoapViewScrollDirection::Forward);
    EXPECT_EQ(Order(), "0 1");
    EXPECT_EQ(shelf->View()->Cell(2)->CurrentSoap(), nullptr);
}

TEST_F(ShelfTest, EveryReleaseTakesOneSoapAtTheEndOfTheWashButNeverBelowZero) {
    // BLUE is used three times and LIME four, which gives 7 uses. Release then leaves 5 - 3 = 2 of
    // BLUE, while LIME, with one in stock, stops at 0 instead of going to -3.
    Make(3, Stock({{SoapType::BLUE, 5}, {SoapType::LIME, 1}, {SoapType::KING, 0}}));
    for (int i = 0; i < 3; ++i) {
        Use(0);
    }
    for (int i = 0; i < 4; ++i) {
        Use(1);
    }
    EXPECT_EQ(shelf->UsedCount(), 7u);
    EXPECT_EQ(repository->GetAmount(SoapType::BLUE), 5) << "the stock changes only at the end";
    shelf->Release();
    EXPECT_EQ(repository->GetAmount(SoapType::BLUE), 2);
    EXPECT_EQ(repository->GetAmount(SoapType::LIME), 0);
    // Release also empties the soap list, so a test that needs soaps must read them before this
    // call.
    EXPECT_TRUE(shelf->Soaps().empty());
}

TEST_F(ShelfTest, AnOutOfStockCellShowsItsBuyPanelAndAPurchaseSwitchesItToTheSoap) {
    Make(3, Stock({{SoapType::BLUE, 1}, {SoapType::LIME, 0}}));
    // Cell 1 holds LIME, whose stock is 0, so its soap object is off and the buy panel shows in
    // its place.
    SoapViewCell& cell = *shelf->View()->Cell(1);
    Soap& soap = *cell.CurrentSoap();
    EXPECT_FALSE(soap.GetGameObject().ActiveSelf());
    ASSERT_NE(cell.PurchasePanel(), nullptr);
    EXPECT_TRUE(cell.PurchasePanel()->GetGameObject().ActiveSelf());
    EXPECT_EQ(cell.PurchasePanel()->CurrentSoapType(), SoapType::LIME);

    // The price is 30 and the balance 10, so the exchanger is asked for the missing 20; comparing
    // the whole vector also proves that it opened once.
    currency->balances[Core::Currency::CurrencyType::SOFT] = 10;
    cell.PurchasePanel()->Click();
    EXPECT_EQ(exchanger->shown, std::vector<int>{20});
    EXPECT_TRUE(cell.PurchasePanel()->GetGameObject().ActiveSelf()) << "a failed purchase leaves the panel";

    // With 40 the same click can pay the 30, so the stock goes from 0 to 1 and the soap replaces
    // the panel.
    currency->balances[Core::Currency::CurrencyType::SOFT] = 40;
    cell.PurchasePanel()->Click();
    EXPECT_EQ(repository->GetAmount(SoapType::LIME), 1);
    EXPECT_TRUE(cell.CurrentSoap()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(cell.PurchasePanel()->GetGameObject().ActiveSelf());
}

// The labels (amount and buy panel) are drawn on the screen, outside the cells: they show while their cell
// does, so the prices do not stay over other screens after the wash.
TEST_F(ShelfTest, ACellsLabelsShowOnlyWhileTheCellDoes) {
    Make(3, Stock({{SoapType::BLUE, 1}, {SoapType::LIME, 0}}));
    auto labels = [this](int i) {
        return &shelf->GetTransform().Find("Labels/L" + std::to_string(i))->GetGameObject();
    };
    // Cell 2 has no soap here, yet its labels must be on too: they follow the cell being shown,
    // not its stock.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(labels(i)->ActiveSelf()) << "cell " << i << " during the wash";
    }
    shelf->Release();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(labels(i)->ActiveSelf()) << "cell " << i << " after the wash";
    }
    // Initialize alone leaves the labels off and Show turns them on, which is why Make calls both.
    shelf->Initialize();
    EXPECT_FALSE(labels(1)->ActiveSelf()) << "the shelf waits hidden for its slide";
    shelf->Show();
    EXPECT_TRUE(labels(1)->ActiveSelf()) << "the next wash shows them again";
}

}  // namespace
}  // namespace game::WashingZone
