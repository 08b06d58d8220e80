// The registry of the flavour's objects: closing an object closes what it owns, transitively,
// owners first, and nothing else; nothing is registered under an owner that is gone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "visa/ObjectRegistry.h"

namespace {

struct Recorded : CVisaObject {
    Recorded(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Close() override { m_log.push_back(m_name); }
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST(ObjectRegistry, ClosingAnOwnerClosesWhatItOwnsOwnersFirst)
{
    ObjectRegistry& registry = ObjectRegistry::Instance();
    std::vector<std::string> closed;
    const ViObject manager = registry.AddManager(std::make_shared<Recorded>(closed, "manager"));
    const ViObject other = registry.AddManager(std::make_shared<Recorded>(closed, "other"));
    const ViObject session = registry.Add(std::make_shared<Recorded>(closed, "session"), manager);
    const ViObject context = registry.Add(std::make_shared<Recorded>(closed, "context"), session);
    const ViObject elsewhere = registry.Add(std::make_shared<Recorded>(closed, "elsewhere"), other);
    ASSERT_NE(context, 0u);

    ASSERT_TRUE(registry.Close(manager));
    EXPECT_EQ(closed, (std::vector<std::string>{"manager", "session", "context"}));
    EXPECT_EQ(registry.Find(context), nullptr);
    EXPECT_NE(registry.Find(elsewhere), nullptr);
    EXPECT_FALSE(registry.Close(session));
    EXPECT_EQ(registry.Add(std::make_shared<Recorded>(closed, "late"), manager), 0u) << "its owner is gone";
    EXPECT_TRUE(registry.Close(other));
}

}  // namespace
