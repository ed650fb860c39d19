// The FreeTDS release learnt from the driver's library file, without a login.

#include <gtest/gtest.h>
#include <sqlext.h>

#include <cstdio>
#include <string>

#include "FreeTdsInstalled.h"
#include "db/odbc/DriverLibrary.h"

using namespace norvan::db::odbc;

namespace {

TEST(DriverLibrary, FindsTheReleaseFreeTdsNamesItselfBy) {
    using namespace std::string_literals;
    const std::pair<std::string, std::optional<FreeTdsVersion>> cases[] = {
        {"\0\0Starting log\0freetds v1.3.17\0/etc/freetds"s, FreeTdsVersion{1, 3, 17}},
        {"freetds v1.4"s, FreeTdsVersion{1, 4, 0}},
        {"freetds v1.5.2rc1\0"s, FreeTdsVersion{1, 5, 2}},
        {"freetds v0.91.\0"s, FreeTdsVersion{0, 91, 0}},
        {"freetds v%s\0 ... freetds v1.4.10"s, FreeTdsVersion{1, 4, 10}},  // first usable one
        {"FreeTDS 1.3.17 freetds v\0freetds v1"s, std::nullopt},
        {""s, std::nullopt},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(freeTdsVersionIn(bytes), expected) << bytes;
}

// The release the package manager has installed, as a second opinion.
std::optional<FreeTdsVersion> packagedRelease() {
    FILE* pipe = ::popen("dpkg-query -W -f='${Version}' tdsodbc 2>/dev/null", "r");
    if (!pipe) return std::nullopt;
    char buffer[128] = {};
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    ::pclose(pipe);
    FreeTdsVersion v;
    std::string text(buffer, got);
    if (text.find(':') != std::string::npos) text = text.substr(text.find(':') + 1);  // epoch
    if (std::sscanf(text.c_str(), "%d.%d.%d", &v.major, &v.minor, &v.patch) < 2)
        return std::nullopt;
    return v;
}

TEST(DriverLibrary, TheRegisteredFreeTdsDriverIsFoundAndItsReleaseRead) {
    if (!norvan::db::testing::freeTdsInstalled()) GTEST_SKIP() << "FreeTDS is not registered";
    SQLHENV env = SQL_NULL_HANDLE;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);

    const auto library = driverLibrary("FreeTDS", env);
    ASSERT_TRUE(library);
    const auto release = freeTdsVersionOf(*library);
    ASSERT_TRUE(release) << library->string();
    if (const auto packaged = packagedRelease()) {
        EXPECT_EQ(*release, *packaged);
    }
    // The same file named by its path.
    EXPECT_EQ(driverLibrary(library->string(), env), library);

    EXPECT_FALSE(driverLibrary("NorvanNoSuchDriver", env));
    EXPECT_FALSE(driverLibrary("/nonexistent/libtdsodbc.so", env));
    EXPECT_FALSE(freeTdsVersionOf("/nonexistent/libtdsodbc.so"));
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

}  // namespace
