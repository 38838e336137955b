// TUserData on Windows, where only Windows can show it: users.dat held open by Palm Desktop.
// The scenarios every settings store shares run against the registry in TUserDataScenarios.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "RegistryBackend.h"
#include "palmdesktop/AutoInst.h"
#include "platform/RunError.h"
#include "platform/win32/WinApi.h"
#include "support/PalmDesktopData.h"

namespace palmdesktop {
namespace {

using testing_support::PalmDesktopSetup;
using testing_support::UsersDat;

// users.dat is opened for reading and writing, sharing both: Palm Desktop holding it the same
// way does not stop the reading, holding it without sharing writes does.
TEST(AutoInstWinTest, UsersDatHeldByPalmDesktop) {
    if (!RegistryBackend::Usable())
        GTEST_SKIP() << "Palm Desktop settings exist here; this test would replace them";
    RegistryBackend palm;
    palm.Install(PalmDesktopSetup().WithPath(palm.DesktopPath()));
    palm.WriteUsersDat(UsersDat({{3, "Anna", "AnnaS"}, {7, "Ben", "BenS"}}));
    const std::string usersDat = (palm.DesktopFolder() / "users.dat").string();
    {
        HANDLE shared = ::CreateFileA(usersDat.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(shared, INVALID_HANDLE_VALUE);
        EXPECT_EQ(palm.Load().GetUserCount(), 2);
        ::CloseHandle(shared);
    }
    HANDLE exclusive = ::CreateFileA(usersDat.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    EXPECT_THAT([&] { palm.Load(); }, ::testing::ThrowsMessage<platform::InOutError>(
                                          ::testing::StrEq("Accès au fichier refusé")));
    ::CloseHandle(exclusive);
}

}  // namespace
}  // namespace palmdesktop
