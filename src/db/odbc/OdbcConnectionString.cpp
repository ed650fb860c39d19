#include "db/odbc/OdbcConnectionString.h"

#include <vector>

#include "db/Connection.h"
#include "db/ConnectionString.h"
#include "util/Text.h"

namespace norvan::db::odbc {

namespace {

bool icontains(std::string_view text, std::string_view part) {
    return util::upperAscii(text).find(util::upperAscii(part)) != std::string::npos;
}

struct Server {
    std::string host;  ///< host, or host\instance
    std::string port;  ///< "" when not given
};

// "host", "host,port" or "host\instance"; an optional "tcp:" in front. The
// local names of Windows ("." and "(local)") mean this machine.
Server splitDataSource(std::string_view dataSource) {
    std::string text = util::trim(dataSource);
    if (util::istartsWith(text, "tcp:")) text = util::trim(text.substr(4));
    Server server;
    if (auto comma = text.rfind(','); comma != std::string::npos) {
        server.port = util::trim(text.substr(comma + 1));
        text = util::trim(text.substr(0, comma));
    }
    std::string instance;
    if (auto slash = text.find('\\'); slash != std::string::npos) {
        instance = text.substr(slash);
        text = text.substr(0, slash);
    }
    if (text == "." || util::iequals(text, "(local)")) text = "localhost";
    server.host = text + instance;
    return server;
}

// How the values of one string are written: by the ODBC rule, or for FreeTDS
// up to 1.3, or (FreeTDS of an unknown release) only when neither rule is needed.
enum class Braces { Doubled, Undoubled, Unknown };

// `source` names the value as the configuration file does, for the messages.
void add(std::string& out, std::string_view key, std::string_view value, Braces braces,
         std::string_view source) {
    const std::string where = std::string(source) + " (" + std::string(key) + ")";
    if (braces == Braces::Undoubled && value.find("};") != std::string_view::npos)
        throw Error("The value of " + where +
                    " holds \"};\", which the FreeTDS driver before version 1.4 cannot take.");
    if (braces == Braces::Unknown && value.find('}') != std::string_view::npos)
        throw Error("The value of " + where +
                    " holds \"}\", and the version of the FreeTDS driver is not known: FreeTDS "
                    "1.4 and later want it doubled, older versions do not, so it cannot be passed "
                    "on safely.");
    out += key;
    out += '=';
    out += odbcValue(value, braces == Braces::Doubled);
    out += ';';
}

bool isTdsVersion(std::string_view text) {
    auto dot = text.find('.');
    auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 2 &&
               part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dot != std::string_view::npos && digits(text.substr(0, dot)) &&
           digits(text.substr(dot + 1));
}

}  // namespace

std::string odbcValue(std::string_view value, bool doubleBraces) {
    bool plain = value.find_first_of(";{}") == std::string_view::npos &&
                 (value.empty() || (value.front() != ' ' && value.back() != ' ' &&
                                    value.front() != '\t' && value.back() != '\t'));
    if (plain) return std::string(value);
    std::string out = "{";
    for (char c : value) {
        out += c;
        if (c == '}' && doubleBraces) out += '}';
    }
    return out + '}';
}

bool isFreeTds(std::string_view driver) {
    return icontains(driver, "tds");
}

std::string chosenDriver(std::string_view connectionString, std::string_view driverOverride) {
    std::vector<ConnectionItem> items;
    try {
        items = parseConnectionString(connectionString);
    } catch (const Error&) {
        return {};
    }
    if (!findItem(items, "Provider")) return findItem(items, "Driver").value_or(std::string{});
    std::string driver(driverOverride);
    if (driver.empty()) driver = findItem(items, "Odbc Driver").value_or(std::string{});
    if (driver.empty()) driver = kDefaultSqlServerDriver;
    return driver;
}

OdbcTarget toOdbc(std::string_view connectionString, std::string_view driverOverride,
                  std::optional<FreeTdsVersion> freeTds) {
    auto items = parseConnectionString(connectionString);
    OdbcTarget target;
    auto provider = findItem(items, "Provider");
    if (!provider) {
        if (findItem(items, "Driver") || findItem(items, "DSN") || findItem(items, "FileDSN")) {
            target.connectionString = std::string(connectionString);
            target.password = findItem(items, "PWD").value_or(std::string{});
            target.database = findItem(items, "Database").value_or(std::string{});
            target.driver = findItem(items, "Driver").value_or(std::string{});
            target.passThrough = true;
            target.freeTds = isFreeTds(target.driver);
            return target;
        }
        throw Error("The connection string names no provider.");
    }
    if (!isSqlServerProvider(*provider)) throw Error(unsupportedProviderMessage(*provider));

    const std::string driver = chosenDriver(connectionString, driverOverride);
    target.driver = driver;
    target.freeTds = isFreeTds(driver);
    const Braces braces = !target.freeTds                     ? Braces::Doubled
                          : !freeTds                          ? Braces::Unknown
                          : *freeTds >= kFreeTdsDoubledBraces ? Braces::Doubled
                                                              : Braces::Undoubled;

    std::string& out = target.connectionString;
    add(out, "Driver", driver, braces, "OdbcDriver");
    Server server = splitDataSource(findItem(items, "Data Source").value_or(std::string{}));
    if (server.host.empty()) throw Error("The connection string names no server (Data Source).");
    if (target.freeTds) {
        add(out, "Server", server.host, braces, "Data Source");
        if (!server.port.empty()) add(out, "Port", server.port, braces, "Data Source");
        std::string tdsVersion = util::trim(findItem(items, "TDS Version").value_or(std::string{}));
        if (tdsVersion.empty()) tdsVersion = kDefaultTdsVersion;
        if (!isTdsVersion(tdsVersion))
            throw Error("The TDS version \"" + tdsVersion +
                        "\" (TdsVersion) is not a version number such as 7.4.");
        add(out, "TDS_Version", tdsVersion, braces, "TdsVersion");
        // FreeTDS hands texts over as UTF-8 wherever it converts them itself.
        add(out, "ClientCharset", "UTF-8", braces, "ClientCharset");
    } else {
        add(out, "Server", server.port.empty() ? server.host : server.host + "," + server.port,
            braces, "Data Source");
    }
    target.database = findItem(items, "Initial Catalog").value_or(std::string{});
    if (!target.database.empty())
        add(out, "Database", target.database, braces, "the database name");
    if (util::iequals(findItem(items, "Integrated Security").value_or(std::string{}), "SSPI")) {
        target.integratedLogin = true;
        add(out, "Trusted_Connection", "Yes", braces, "WinAuth");
    } else {
        target.password = findItem(items, "Password").value_or(std::string{});
        add(out, "UID", findItem(items, "User ID").value_or(std::string{}), braces, "User ID");
        add(out, "PWD", target.password, braces, "Password");
    }
    return target;
}

}  // namespace norvan::db::odbc
