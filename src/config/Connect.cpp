#include "config/Connect.h"

#include <exception>
#include <utility>
#include <vector>

#include "config/IniFile.h"
#include "config/Password.h"
#include "db/ConnectionString.h"
#include "util/Encoding.h"
#include "util/Text.h"

namespace norvan::config {

namespace {

void addItem(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += '=';
    out += db::quoteItemValue(value);
    out += ";\r\n";
}

void addLogin(std::string& out, const Settings& fields) {
    if (fields.winAuth) {
        out += "Integrated Security=SSPI;\r\n";
    } else {
        addItem(out, "Password", fields.password);
        addItem(out, "User ID", fields.userId);
    }
}

}  // namespace

std::filesystem::path iniFileIn(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path exact = dir / kIniFileName;
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (util::iequals(it->path().filename().string(), kIniFileName))
            found.push_back(it->path());
    }
    if (found.size() > 1) {
        std::string names;
        for (const fs::path& f : found)
            names += (names.empty() ? "" : ", ") + f.filename().string();
        throw ConfigError("Several configuration files in \"" + dir.string() +
                          "\" differ only in case (" + names + "); keep one named " + kIniFileName +
                          ".");
    }
    return found.empty() ? exact : found.front();
}

std::filesystem::path iniFileBesideExecutable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    auto dir = ec ? std::filesystem::current_path() : exe.parent_path();
    return iniFileIn(dir);
}

void readSettings(const std::filesystem::path& iniFile, Settings& fields) {
    fields.winAuth = false;
    fields.code = false;
    const IniFile ini = IniFile::load(iniFile);
    fields.provider = ini.value("Datenbank", "Provider", "ERROR");
    fields.password = ini.value("Datenbank", "Password");
    fields.persistSecurityInfo = ini.value("Datenbank", "Persist Security Info");
    fields.userId = ini.value("Datenbank", "User ID");
    fields.initialCatalog = ini.value("Datenbank", "Initial Catalog");
    fields.dataSource = ini.value("Datenbank", "Data Source");
    fields.hauptVerz = ini.value("Verzeichnis", "HauptVerz");
    fields.winAuth = ini.value("Datenbank", "WinAuth") == "J";
    fields.code = ini.value("Datenbank", "CODE") == "J";
    fields.odbcDriver = ini.value("Datenbank", "OdbcDriver");
    fields.tdsVersion = ini.value("Datenbank", "TdsVersion");
    if (fields.code) {
        try {
            fields.password = fPasswortDekodieren(fields.password);
        } catch (const util::EncodingError& e) {
            throw ConfigError("The password in \"" + iniFile.string() +
                              "\" cannot be unscrambled: " + e.what());
        }
    }
    const std::pair<const char*, const std::string*> values[] = {
        {"Provider", &fields.provider},
        {"Password", &fields.password},
        {"Persist Security Info", &fields.persistSecurityInfo},
        {"User ID", &fields.userId},
        {"Data Source", &fields.dataSource},
        {"OdbcDriver", &fields.odbcDriver},
    };
    for (const auto& [key, value] : values) {
        if (value->find('\0') != std::string::npos)
            throw ConfigError(
                "The value of \"" + std::string(key) + "\" in \"" + iniFile.string() +
                "\" holds a NUL character" +
                (fields.code && value == &fields.password ? " once unscrambled" : "") +
                ", which no connection string can carry.");
    }
}

void checkSettingsFile(const std::filesystem::path& iniFile) {
    std::error_code ec;
    if (std::filesystem::status(iniFile, ec).type() == std::filesystem::file_type::not_found)
        return;
    Settings fields;
    readSettings(iniFile, fields);
    if (!IniFile::load(iniFile).hasSection("Datenbank"))
        throw ConfigError("The file \"" + iniFile.string() +
                          "\" has no section [Datenbank]: it holds no connection settings.");
}

std::string connectionString(ConnectionKind kind, const Settings& fields,
                             const std::string& database) {
    std::string out;
    addItem(out, "Provider", fields.provider);
    if (kind == ConnectionKind::System) {
        addItem(out, "Persist Security Info", fields.persistSecurityInfo);
        addLogin(out, fields);
    } else {
        addLogin(out, fields);
        addItem(out, "Persist Security Info", fields.persistSecurityInfo);
    }
    addItem(out, "Initial Catalog", database);
    addItem(out, "Data Source", fields.dataSource);
    if (!fields.odbcDriver.empty()) addItem(out, "Odbc Driver", fields.odbcDriver);
    if (!fields.tdsVersion.empty()) addItem(out, "TDS Version", fields.tdsVersion);
    return out;
}

std::string connectionFailureText(const std::string& database, const std::string& message) {
    std::string quoted;
    for (char c : database) {
        if (c == '\'') quoted += '\'';
        quoted += c;
    }
    return "False parameters for database connection.\nUnable to connect to database '" + quoted +
           "'.\n\n" + message;
}

void connect(db::Connection& connection, ConnectionKind kind, const std::filesystem::path& iniFile,
             const std::string& database, Settings& fields, const ConnectReporter& report) {
    try {
        readSettings(iniFile, fields);
    } catch (const std::exception& e) {
        if (report.messageBox) report.messageBox(e.what());
    }
    try {
        std::string text = connectionString(kind, fields, database);
        connection.close();
        connection.open(text);
    } catch (const db::StopRequested&) {
        connection.close();
        throw;
    } catch (const std::exception& e) {
        connection.close();
        // No message of this program holds the connection string; a driver's might.
        if (report.errorDialog)
            report.errorDialog(
                connectionFailureText(database, db::redact(e.what(), fields.password)));
    }
}

}  // namespace norvan::config
