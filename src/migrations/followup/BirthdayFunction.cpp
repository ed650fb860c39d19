#include "migrations/Stretches.h"
#include "migrations/followup/RoutineTest.h"
#include "schema/Databases.h"
#include "util/Text.h"

namespace norvan::migrations::followup {

namespace {

/// The gate the system database's pass hands over to each tenant for the copy of its
/// income-statement lines.
constexpr const char* kLinesCopy = "GuVKennz copy from Norvan";

// The system database's income-statement lines into tenant `name`, by three-part names.
// Each table's delete and insert are one transaction: a tenant whose tables cannot take
// the lines (no EA column, no group the foreign key needs) keeps its own. True when both
// tables took them.
bool copyLinesInto(Stage& s, const std::string& name) {
    const std::string n = util::sqlBracketed(name);
    bool copied = true;
    for (const char* table : {"GuVKennzD", "GuVKennz49D"}) {
        copied = s.allOrNothing({"DELETE FROM " + n + ".dbo." + table + "\r\n",
                                 "INSERT INTO " + n + ".dbo." + table +
                                     " (RimNr, Kennz, Nr, Bezeichnung, EA)\r\n"
                                     "SELECT RimNr, Kennz, Nr, Bezeichnung, EA FROM Norvan.dbo." +
                                     table + "\r\n"},
                                OnFailure::Warning) &&
                 copied;
    }
    return copied;
}

// The gates that create and fill the income-statement lines and their groups.
constexpr const char* kLineGates[] = {"GuVKennz", "GuVKennzD", "GuVKennz49D", "GuVKennz49 keys",
                                      "tblVersion.GuV49Update"};

// Whether this database's gates of the lines have finished (and the EA column is there);
// otherwise the open gate waits for them (after()).
bool linesFinished(Stage& s) {
    for (const char* gate : kLineGates)
        if (!s.after(gate)) return false;
    return s.afterAdded("GuVKennzD", "EA");
}

// The test that tenant `name`'s pass is beyond the copy: it has created the birthday
// function, and no gate of its lines is left to finish.
std::string passedTheCopy(const std::string& name) {
    const std::string n = util::sqlBracketed(name);
    std::string gates;
    for (const char* gate : kLineGates)
        gates += std::string(gates.empty() ? "'" : ", '") + gate + "'";
    return "SELECT * FROM " + n +
           ".dbo.sysobjects WHERE name='fnDays2NextBirthday'\n"
           "AND NOT EXISTS (SELECT * FROM " +
           n + ".dbo." + kGateTable + " WHERE Gate IN (" + gates + "))";
}

// pGuVKennzKopieren: the copy is handed over to every other database the update run
// migrates. One whose pass has created the birthday function (migrated before the system
// database) takes the lines now; every other one in its own pass, once its tables can.
void pGuVKennzKopieren(Stage& s) {
    const db::Rows tenants = s.select(
        "SELECT name FROM master.dbo.sysdatabases\n"
        "where UPPER(name) LIKE 'NORVAN%'\n"
        "AND UPPER(name) <> 'NORVAN'\n"
        "AND UPPER(SUBSTRING(name,7,3))<>'TMP'\n");
    for (std::size_t i = 0; i < tenants.size(); ++i) {
        const std::string name = tenants.text(i, "name");
        if (!schema::isUpdatedDatabase(name)) continue;
        s.handOver(name, kLinesCopy, passedTheCopy(name), OnFailure::Warning,
                   [&] { return copyLinesInto(s, name); });
    }
}

}  // namespace

// Birthday function, copying the income-statement lines to all tenants, direct-debit logs.
// One SQL line per source line, as the statements are sent.
// clang-format off
void birthdayFunction(Stage& s) {
    // 1 and 2: the birthday function, and in the system database's pass that creates it
    // the copy of its income-statement lines handed over to the tenants. Recorded: a run
    // stopped in between, or a record a tenant could not take, has the hand-over repeated
    // by the next run (a tenant handed the copy twice takes the lines twice, each time
    // replaced as a whole).
    s.whenMissing("fnDays2NextBirthday", routineTest("fnDays2NextBirthday"), GateForm::Recorded, [&] {
        s.key("fnDays2NextBirthday", {
            "create function fnDays2NextBirthday(@birthdate datetime, @today datetime)",
            "returns integer",
            "as",
            "begin",
            "declare @birthday datetime",
            "set @birthday = @birthdate",
            "while @birthday < @today set @birthday = dateadd(yy,1,@birthday)",
            "return datediff(dd,@today,@birthday)",
            "end"}, OnFailure::Warning);
        // The lines are handed over only once the gates that fill them here have finished.
        if (schema::isSystemDatabase(s.databaseName()) && linesFinished(s)) pGuVKennzKopieren(s);
    });
    // The copy the system database's pass handed over to this tenant, its tables ready now
    // (and no load of its own left to finish in them, which would add to the copied lines).
    s.whenHandedOver(kLinesCopy, [&] {
        if (linesFinished(s) && !copyLinesInto(s, s.databaseName())) s.leaveUnfinished("the lines could not be copied");
    });

    // 3: the bookkeeping link of the statement lines.
    s.addFields({
        {"MgKontoUms", "FibuJahr",      "smallint", "", "NULL"},
        {"MgKontoUms", "FibuMonat",     "smallint", "", "NULL"},
        {"MgKontoUms", "FibuInterneNr", "int",      "", "NULL"},
    });

    // 4 and 5: every transfer starts as its own collective transfer, of kind E.
    s.whenAdded({"MgUeberw", "LfdNrSammelU", "int", "", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE MgUeberw SET LfdNrSammelU=LfdNr", OnFailure::Unguarded);
    });
    s.whenAdded({"MgUeberw", "Art", "char", "(1)", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE MgUeberw SET Art='E'", OnFailure::Unguarded);
    });

    // 6: indexes of mandates, due fees and invoices; the change log and the backup password.
    s.AddIndex("Adresse", "imandatsrefenz", "mandatsrefenz");
    s.AddIndex("MgSolln", "iMgSolln1", "AdrNr", "Jahr", "Monat", "Offen");
    s.AddIndex("Rechn", "iRechn1", "KUNDE", "Jahr", "Zeitraum", "Offen");
    s.addFields({
        {"LogAnd", "Aktion",        "varchar", "(20)",  "NULL"},
        {"LogAnd", "TabelleName",   "varchar", "(50)",  "NULL"},
        {"LogAnd", "FormName",      "varchar", "(20)",  "NULL"},
        {"LogAnd", "Bezeichnung",   "varchar", "(512)", "NULL"},
        {"EINST",  "ZIPBackupPass", "varchar", "(50)",  "NULL"},
    });

    // 7: the log of direct-debit files.
    s.createIfMissing("tblLOGLSEinzug", {
        "CREATE TABLE dbo.tblLOGLSEinzug (",
        "    [LfdNr] [int] NOT NULL,",
        "    [ID] [int] IDENTITY (1,1) NOT NULL,",
        "    [FileName] [varchar] (512) NULL,",
        "    [Benutzer] [varchar] (40) NULL,",
        "    [Datum] [datetime] NULL,",
        "    [Zeit] [datetime] NULL,",
        "    [Menge] [numeric] (19, 8) NULL,",
        "    [Txs] [int] NULL,",
        "    [IBAN] [varchar] (40) NULL,",
        "    [Online] [bit] NULL,",
        "    [Deleted] [bit] NULL,",
        " CONSTRAINT [PK_tblLOGLSEinzug] PRIMARY KEY CLUSTERED ",
        "(",
        "    [ID] ASC",
        ") ON [PRIMARY]",
        ") "}, OnFailure::Warning);

    // 8: four warning switches of the settings, two of them on.
    s.whenAdded({"EINST", "MeldungKeinGeburtsdatum", "char", "(1)", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE EINST SET MeldungKeinGeburtsdatum='J'", OnFailure::Unguarded);
    });
    s.whenAdded({"EINST", "MeldungKeinEintrittsdatum", "char", "(1)", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE EINST SET MeldungKeinEintrittsdatum='J'", OnFailure::Unguarded);
    });
    s.whenAdded({"EINST", "MeldungKeinAbteilung", "char", "(1)", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE EINST SET MeldungKeinAbteilung='N'", OnFailure::Unguarded);
    });
    s.whenAdded({"EINST", "MeldungKeinSportarten", "char", "(1)", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE EINST SET MeldungKeinSportarten='N'", OnFailure::Unguarded);
    });

    // 9: Doomy keyed by an identity.
    s.whenAdded({"Doomy", "LfdNr", "INT", "IDENTITY (1,1)", "NOT NULL"}, GateForm::OneTransaction, [&] {
        s.direct("ALTER TABLE [dbo].[Doomy]  ADD CONSTRAINT [PK_Doomy] PRIMARY KEY CLUSTERED ([LfdNr]) ON [PRIMARY]", OnFailure::Unguarded);
    });

    // 10: the debits of each file.
    s.createIfMissing("tblLOGLSEinzugS", {
        "CREATE TABLE dbo.tblLOGLSEinzugS (",
        "    [IDLog] [int] NOT NULL,",
        "    [ID] [int] IDENTITY (1,1) NOT NULL,",
        "    [MitglNr] [nvarchar] (15) NULL,",
        "    [AdrNr] [int] NULL,",
        "    [Name] [nvarchar] (256) NULL,",
        "    [BIC] [varchar] (40) NULL,",
        "    [IBAN] [varchar] (40) NULL,",
        "    [Betrag] [float] NULL,",
        "    [MandatsNr] [varchar] (35) NULL,",
        "    [Verwendungszweck] [varchar] (250) NULL,",
        "    [SEPATyp] [char] (1) NULL,",
        "    [ErsteVerwendung] [datetime] NULL,",
        "    [LetzteVerwendung] [datetime] NULL,",
        "    [GultigBis] [datetime] NULL,",
        "    [Jahr] [smallint] NULL,",
        "    [Zeitraum] [smallint] NULL,",
        "    [Art] [smallint] NULL,",
        "    [VertragNr] [nvarchar] (10) NULL,",
        " CONSTRAINT [PK_tblLOGLSEinzugS] PRIMARY KEY CLUSTERED ",
        "(",
        "    [ID] ASC",
        ") ON [PRIMARY]",
        ") "}, OnFailure::Warning);
}
// clang-format on

}  // namespace norvan::migrations::followup
