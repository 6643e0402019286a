/*
 * Pins down how services and modules are registered, looked up and started. The stub services
 * append to one global list and the stub modules to a log passed in by pointer, so a test can read
 * the order of calls off the recorded strings. The service container is shared by the whole
 * process and is reset after each test, while AllModules is a local object of the test that uses
 * it.
 */
#include "Infrastructure/AllModules.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/BaseModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Infrastructure;

namespace {

// Outlives the single test, so SetUp has to empty it.
std::vector<std::string> g_passes;

struct ServiceA : Service {
    std::string label;
    explicit ServiceA(std::string l) : label(std::move(l)) {}
    void DeclareOtherServices() override { g_passes.push_back(label + ".Declare"); }
    void Initialize() override {
        Service::Initialize();
        g_passes.push_back(label + ".Initialize");
    }
};
// Can be stored as a ServiceA, which lets a test tell the registered type from the object's real
// type.
struct ServiceB : ServiceA {
    ServiceB() : ServiceA("B") {}
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { g_passes.clear(); }
    void TearDown() override { AllServices::Container().ResetForTests(); }
};

TEST_F(ContainerTest, LaterRegistrationWinsTheSlotButBothRunBothPasses) {
    auto& services = AllServices::Container();
    services.RegisterSingle<ServiceA>(std::make_unique<ServiceA>("first"));
    auto* second = services.RegisterSingle<ServiceA>(std::make_unique<ServiceA>("second"));
    EXPECT_EQ(services.Single<ServiceA>(), second);
    // The expected list is grouped by pass, not by service: both declarations come before the
    // first Initialize. The replaced service is no longer found by lookup but still takes part.
    services.DeclareOtherServices();
    services.Initialize();
    EXPECT_EQ(g_passes, (std::vector<std::string>{"first.Declare", "second.Declare", "first.Initialize",
                                                  "second.Initialize"}));
}

TEST_F(ContainerTest, ServicesAreFoundOnlyUnderTheTypeTheyWereRegisteredAs) {
    auto& services = AllServices::Container();
    EXPECT_EQ(services.Single<ServiceA>(), nullptr);
    // The slot follows the template argument, so the ServiceB object is filed under ServiceA.
    services.RegisterSingle<ServiceA>(std::make_unique<ServiceB>());
    EXPECT_NE(services.Single<ServiceA>(), nullptr);
    EXPECT_EQ(services.Single<ServiceB>(), nullptr) << "a derived type is a different slot";
}

struct Module : BaseModule {
    std::vector<std::string>* log;
    std::string name;
    Module(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    // Logs before calling the base, because the base Init runs the deferred actions and their
    // entries must come after this one.
    void Init() override {
        log->push_back(name + ".Init");
        BaseModule::Init();
    }
};
struct SpecialModule : Module {
    using Module::Module;
};

TEST_F(ContainerTest, ModuleLookupReturnsTheFirstMatchAndLogsAMiss) {
    std::vector<std::string> log;
    AllModules<Module> modules;
    auto* plain = modules.RegisterSingle(std::make_unique<Module>(&log, "plain"));
    auto* special1 = modules.RegisterSingle(std::make_unique<SpecialModule>(&log, "s1"));
    modules.RegisterSingle(std::make_unique<SpecialModule>(&log, "s2"));
    // A SpecialModule is a Module too, so both lookups have several candidates and registration
    // order decides.
    EXPECT_EQ(modules.Single<Module>(), plain);
    EXPECT_EQ(modules.Single<SpecialModule>(), special1);

    struct Other : Module {
        using Module::Module;
    };
    engine::LogCapture capture;
    // A non-null start value, not to be dereferenced, shows that a failed lookup itself writes
    // null to the pointer.
    Other* missing = reinterpret_cast<Other*>(1);
    EXPECT_FALSE(modules.Single<Other>(missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "There's no such module: "));
    EXPECT_TRUE(capture.Contains("Other"));

    modules.InitializeModules();
    EXPECT_EQ(log, (std::vector<std::string>{"plain.Init", "s1.Init", "s2.Init"}));
}

TEST_F(ContainerTest, DeferredActionsRunAtInitInOrderThenImmediately) {
    std::vector<std::string> log;
    Module m(&log, "m");
    // The flag is read when the action runs, so "a (ready)" shows that the module already counts
    // as initialized while its deferred actions run.
    m.Action([&] { log.push_back(m.IsInitialized() ? "a (ready)" : "a (early)"); });
    m.Action([&] { log.push_back("b"); });
    // An empty action is accepted and leaves no trace in the log.
    m.Action(nullptr);
    EXPECT_TRUE(log.empty());
    m.Init();
    m.Action([&] { log.push_back("c"); });
    EXPECT_EQ(log, (std::vector<std::string>{"m.Init", "a (ready)", "b", "c"}));
    log.clear();
    m.Init();
    EXPECT_EQ(log, (std::vector<std::string>{"m.Init"})) << "the deferred list was emptied";
}

} // namespace
