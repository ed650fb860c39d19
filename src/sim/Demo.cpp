#include "sim/Demo.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "util/Text.h"

namespace norvan::sim {
namespace {

std::string readScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the demo script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    if (s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    return s;
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

DemoScripts readDemoScripts(const std::filesystem::path& dir) {
    DemoScripts scripts;
    scripts.databases = readScript(dir / "demo_databases.sql");
    scripts.baseSchema = readScript(dir / "base_schema.sql");
    scripts.baseSchemaTmp = readScript(dir / "base_schema_tmp.sql");
    scripts.rows = readScript(dir / "demo_rows.sql");
    return scripts;
}

void loadDemo(Server& server, const DemoScripts& scripts, const DemoOptions& options) {
    server.runScript(scripts.databases);
    for (const std::string& name : server.databaseNames()) {
        const std::string upper = util::upperAscii(name);
        if (!startsWith(upper, "NORVAN")) continue;  // another product's database
        const std::string& schema =
            startsWith(upper, "NORVANTMP") ? scripts.baseSchemaTmp : scripts.baseSchema;
        server.runScript("USE " + util::sqlBracketed(name) + "\nGO\n" + schema);
    }
    if (!options.rows) return;
    try {
        server.runScript(scripts.rows);
    } catch (const db::Error& e) {
        if (!options.onRowsFailure) throw;
        options.onRowsFailure(e);
    }
}

}  // namespace norvan::sim
