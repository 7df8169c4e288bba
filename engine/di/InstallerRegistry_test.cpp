/*
 * Registers installers at namespace scope, as an application would, and checks that each scope
 * installs its own by rank and that clashing entries are refused. The installers note their runs
 * in a shared list, which the first test compares with the expected order. The registry is process
 * wide, so both tests see the same four entries; the second test adds only refused ones and drains
 * their conflicts, which keeps it from affecting the first.
 */
#include "engine/di/InstallerRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The installers in the order they ran.
std::vector<std::string> installed;

// The number makes each instantiation a class of its own, which matters because the registry
// refuses a repeated class.
template <int N>
class JournalInstaller : public Installer {
public:
    void InstallBindings(DiContainer&) override { installed.push_back("installer " + std::to_string(N)); }
};

using Early = JournalInstaller<1>;
using InProject = JournalInstaller<2>;
using Late = JournalInstaller<3>;

struct Greeting {
    std::string text;
};

// Binds a greeting whose factory reads the installer's member when the greeting is first asked for.
class GreetingInstaller : public Installer {
public:
    explicit GreetingInstaller(std::string text) : _text(std::move(text)) {}
    void InstallBindings(DiContainer& container) override {
        installed.push_back("greeting");
        // The lambda keeps a pointer to this installer and runs only when the greeting is
        // resolved, so the installer must still be alive then.
        container.Bind<Greeting>().FromFactory(
            [this](DiContainer&) { return std::make_shared<Greeting>(Greeting{_text}); });
    }

private:
    std::string _text;
};

std::shared_ptr<GreetingInstaller> MakeGreeting() {
    return std::make_shared<GreetingInstaller>("made by its maker");
}

// Registered out of rank order, the scopes interleaved; a rank is taken only within its scope.
ENGINE_REGISTER_INSTALLER(Late, InstallScope::Scene, 30);
ENGINE_REGISTER_INSTALLER(InProject, InstallScope::Project, 20);
ENGINE_REGISTER_INSTALLER(Early, InstallScope::Scene, 10);
ENGINE_REGISTER_INSTALLER_MADE_BY(GreetingInstaller, InstallScope::Project, 10, &MakeGreeting);

TEST(InstallerRegistryTest, InstallsEachScopesInstallersByRank) {
    InstallerRegistry::CheckUniqueRanks();
    installed.clear();
    DiContainer scene;
    InstallerRegistry::InstallAll(InstallScope::Scene, scene);
    EXPECT_THAT(installed, ElementsAre("installer 1", "installer 3"));

    installed.clear();
    DiContainer project;
    InstallerRegistry::InstallAll(InstallScope::Project, project);
    EXPECT_THAT(installed, ElementsAre("greeting", "installer 2"));
    // The maker's installer is gone; the container's copy answers.
    EXPECT_EQ(project.Resolve<Greeting>()->text, "made by its maker");
}

TEST(InstallerRegistryTest, ASharedRankOrATwiceRegisteredClassIsRefusedAndReportedOnce) {
    // Rank 20 is free in the scene scope (InProject holds it in the project scope), so this is
    // refused for the repeated class alone.
    InstallerRegistry::Register({&typeid(Early), "Early", InstallScope::Scene, 20, nullptr});
    // The class is new, but Late already has rank 30 in the scene scope. The null install function
    // is not called, as a refused entry is not kept.
    InstallerRegistry::Register({&typeid(JournalInstaller<4>), "Fourth", InstallScope::Scene, 30, nullptr});
    try {
        InstallerRegistry::CheckUniqueRanks();
        ADD_FAILURE() << "no conflict reported";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Early is registered twice"));
        EXPECT_THAT(error.what(), HasSubstr(di_detail::NameOf<Late>() + " and Fourth share the rank 30"));
    }
    EXPECT_NO_THROW(InstallerRegistry::CheckUniqueRanks());
    std::vector<std::string> scene;
    for (const InstallerRegistry::Entry& entry : InstallerRegistry::Entries(InstallScope::Scene)) {
        scene.push_back(entry.name);
    }
    EXPECT_THAT(scene, ElementsAre(di_detail::NameOf<Early>(), di_detail::NameOf<Late>()))
        << "the refused ones are not installed";
}

}  // namespace
}  // namespace engine
