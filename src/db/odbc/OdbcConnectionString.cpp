#include "db/odbc/OdbcConnectionString.h"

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

void add(std::string& out, std::string_view key, std::string_view value, bool freeTds) {
    if (freeTds && value.find("};") != std::string_view::npos)
        throw Error("The value of " + std::string(key) +
                    " holds \"};\", which the FreeTDS driver cannot take.");
    out += key;
    out += '=';
    out += odbcValue(value, !freeTds);
    out += ';';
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

OdbcTarget toOdbc(std::string_view connectionString, std::string_view driverOverride) {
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
            return target;
        }
        throw Error("The connection string names no provider.");
    }
    if (!isSqlServerProvider(*provider)) throw Error(unsupportedProviderMessage(*provider));

    std::string driver(driverOverride);
    if (driver.empty()) driver = findItem(items, "Odbc Driver").value_or(std::string{});
    if (driver.empty()) driver = kDefaultSqlServerDriver;
    const bool freeTds = icontains(driver, "tds");
    target.driver = driver;

    std::string& out = target.connectionString;
    add(out, "Driver", driver, freeTds);
    Server server = splitDataSource(findItem(items, "Data Source").value_or(std::string{}));
    if (server.host.empty()) throw Error("The connection string names no server (Data Source).");
    if (freeTds) {
        add(out, "Server", server.host, freeTds);
        if (!server.port.empty()) add(out, "Port", server.port, freeTds);
        // FreeTDS hands texts over as UTF-8 wherever it converts them itself.
        add(out, "ClientCharset", "UTF-8", freeTds);
    } else {
        add(out, "Server", server.port.empty() ? server.host : server.host + "," + server.port,
            freeTds);
    }
    target.database = findItem(items, "Initial Catalog").value_or(std::string{});
    if (!target.database.empty()) add(out, "Database", target.database, freeTds);
    if (util::iequals(findItem(items, "Integrated Security").value_or(std::string{}), "SSPI")) {
        add(out, "Trusted_Connection", "Yes", freeTds);
    } else {
        target.password = findItem(items, "Password").value_or(std::string{});
        add(out, "UID", findItem(items, "User ID").value_or(std::string{}), freeTds);
        add(out, "PWD", target.password, freeTds);
    }
    return target;
}

}  // namespace norvan::db::odbc
