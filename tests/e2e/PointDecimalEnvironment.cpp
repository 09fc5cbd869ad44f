// Every group of cases expects numbers with a decimal point unless it sets
// another mark itself. The prefix may hold another one (a Cyrillic locale
// brings a comma; a run cut short may have left one), so the point is set for
// the run and the former setting put back at its end.
#include "DecimalSetting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PointDecimalEnvironment : public ::testing::Environment {
public:
    void SetUp() override { point_ = std::make_unique<e2e::UserDecimalOverride>(L"."); }
    void TearDown() override { point_.reset(); }

private:
    std::unique_ptr<e2e::UserDecimalOverride> point_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new PointDecimalEnvironment);

} // namespace
