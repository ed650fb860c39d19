#include "migrations/Stretches.h"
#include "migrations/followup/RoutineTest.h"
#include "schema/Databases.h"
#include "util/Text.h"

namespace norvan::migrations::followup {

namespace {

// pGuVKennzKopieren: the system database's income-statement lines into every other
// database the update run migrates, by three-part names. Each table's delete and insert
// are one transaction: a tenant whose tables cannot take the lines yet (no EA column,
// no group the foreign key needs) keeps its own.
void pGuVKennzKopieren(Stage& s) {
    const db::Rows tenants = s.select(
        "SELECT name FROM master.dbo.sysdatabases\n"
        "where UPPER(name) LIKE 'NORVAN%'\n"
        "AND UPPER(name) <> 'NORVAN'\n"
        "AND UPPER(SUBSTRING(name,7,3))<>'TMP'\n");
    for (std::size_t i = 0; i < tenants.size(); ++i) {
        const std::string name = tenants.text(i, "name");
        if (!schema::isUpdatedDatabase(name)) continue;
        const std::string n = util::sqlBracketed(name);
        for (const char* table : {"GuVKennzD", "GuVKennz49D"}) {
            s.allOrNothing({"DELETE FROM " + n + ".dbo." + table + "\r\n",
                            "INSERT INTO " + n + ".dbo." + table +
                                " (RimNr, Kennz, Nr, Bezeichnung, EA)\r\n"
                                "SELECT RimNr, Kennz, Nr, Bezeichnung, EA FROM Norvan.dbo." +
                                table + "\r\n"},
                           OnFailure::Warning);
        }
    }
}

}  // namespace

// Birthday function, copying the income-statement lines to all tenants, direct-debit logs.
// One SQL line per source line, as the statements are sent.
// clang-format off
void birthdayFunction(Stage& s) {
    // 1 and 2: the birthday function, and in the system database's pass that creates it
    // the copy of its income-statement lines to the tenants. Recorded: a run stopped in
    // the copy, or a tenant that could not take the lines yet, has the copy repeated by
    // the next run (each table's lines replaced as a whole).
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
        if (schema::isSystemDatabase(s.databaseName())) pGuVKennzKopieren(s);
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
