// The simulated server's parser and engine: every batch of the input runs
// against a fresh server holding a tiny schema. Failures by db::Error are the
// server answering; a crash, a hang or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "db/Connection.h"
#include "sim/Server.h"

namespace {

const char* const kSchema = R"(CREATE DATABASE Fuzz
GO
USE Fuzz
GO
CREATE TABLE dbo.Adr (Nr int IDENTITY(1,1) NOT NULL PRIMARY KEY, Name varchar(40) NULL,
  Betrag decimal(12,2) NULL DEFAULT 0, Datum datetime NULL, Notiz text NULL)
CREATE TABLE dbo.Buch (Id int NOT NULL, AdrNr int NULL REFERENCES dbo.Adr (Nr), Text nvarchar(60) NULL,
  CONSTRAINT PK_Buch PRIMARY KEY (Id))
CREATE INDEX IX_Buch_AdrNr ON dbo.Buch (AdrNr)
INSERT INTO dbo.Adr (Name, Betrag, Datum) VALUES ('Meier', 12.5, '2020-01-02'), (NULL, -3, NULL)
INSERT INTO dbo.Buch (Id, AdrNr, Text) VALUES (1, 1, N'Beitrag'), (2, NULL, NULL)
GO
CREATE FUNCTION dbo.fDoppelt (@x int) RETURNS int AS BEGIN RETURN @x * 2 END
GO
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Longer inputs add nothing the parser has not seen and slow every run.
    if (size > 8192) return 0;
    const std::string script(reinterpret_cast<const char*>(data), size);
    norvan::sim::Server server;
    server.runScript(kSchema);
    for (const std::string& batch : norvan::sim::splitBatches(script)) {
        try {
            server.execute("Fuzz", batch);
        } catch (const norvan::db::Error&) {
        }
    }
    return 0;
}
