#pragma once
// What the benchmarks share: the demo server (optionally with more tenants), a folder
// with the demo's settings, and one pass of the whole catalogue as the headless program
// runs it, with or without its transcript.

#include <filesystem>
#include <functional>
#include <string>

#include "db/Connection.h"
#include "db/Wire.h"
#include "run/RunReport.h"
#include "sim/Server.h"

namespace norvan::bench {

/// A fresh folder under the system's temporary folder, removed with everything in it at
/// destruction, holding the demo's SysDBAdo.INI (integrated login: no password anywhere).
class Workspace {
  public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path iniFile() const { return dir_ / "SysDBAdo.INI"; }

  private:
    std::filesystem::path dir_;
};

/// The name of the k-th tenant database loadDemo adds (k from 1): NorvanB001, ...
std::string extraTenantName(int k);

/// Loads the demo databases the program carries into `server`, as --demo does, and then
/// `extraTenants` more tenant databases (NorvanB001, ...) with the product's empty tables.
void loadDemo(sim::Server& server, int extraTenants = 0);

/// Makes the run's connections, telling `observer` (when set) what goes over the wire.
using Connections = std::function<db::ConnectionFactory(const db::WireObserver& observer)>;

/// One pass of the whole catalogue through `connect` with the built-in reference data
/// (every load, as a simulated run takes them) and a fixed date, on a headless console
/// that writes nowhere. With `transcript` set, the run's audit log goes to that file as the
/// program writes its default one (a line flushed at a time, the notes and dialogs too).
/// Throws std::runtime_error when the run does not complete.
run::RunReport runPass(const Connections& connect, const std::filesystem::path& iniFile,
                       const std::filesystem::path* transcript = nullptr);

}  // namespace norvan::bench
