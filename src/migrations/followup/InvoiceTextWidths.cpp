#include "migrations/Stretches.h"
#include "migrations/followup/RoutineTest.h"

namespace norvan::migrations::followup {

namespace {

// pTmpDatenbankenAnpassen: the invoice texts of every temporary database widened as the
// tenant's. A database without one of the tables finds no column and is left alone.
void pTmpDatenbankenAnpassen(Stage& s) {
    const db::Rows temporary = s.select(
        "SELECT name FROM master.dbo.sysdatabases\n"
        "where UPPER(name) LIKE 'NORVANTMP%'\n");
    for (std::size_t i = 0; i < temporary.size(); ++i) {
        const std::string n = temporary.text(i, "name");
        s.AlterStringField("RgTmp", "Tekst1", "Varchar", "", "Null", "240", n);
        s.AlterStringField("Rechtmp", "Text1_1", "Varchar", "", "Null", "240", n);
        for (int k = 1; k <= 10; ++k)
            s.AlterStringField("Rechntmp", "Text1_" + std::to_string(k), "Varchar", "", "Null",
                               "240", n);
    }
}

}  // namespace

// Invoice text widths, temporary databases and the last columns.
// One SQL line per source line, as the statements are sent.
// clang-format off
void invoiceTextWidths(Stage& s) {
    // 1: the first text of each invoice line, 240 wide; on every pass (a column of that
    // width only has its length read).
    for (int k = 1; k <= 10; ++k)
        s.AlterStringField("Rechn", "Text1_" + std::to_string(k), "Varchar", "", "Null", "240");

    // 2: the same in the temporary databases, on every pass.
    pTmpDatenbankenAnpassen(s);

    // 3: the administrator's name, preset to the system user.
    s.addFields({
        {"Adresse", "BLSVMeldung", "datetime", "", "NULL"},
        {"EINST",   "MPersDaten1", "text",     "", "NULL"},
        {"EINST",   "MPersDaten2", "text",     "", "NULL"},
    });
    s.whenAdded({"EINST", "AdminBenutzername", "varchar(50)", "", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("update EINST set AdminBenutzername = 'SYSVER'", OnFailure::Unguarded);
    });

    // 4: the administrator's recovery and the split columns of booking texts.
    s.addFields({
        {"EINST",    "AdminVorname",            "varchar(50)",  "",       "NULL"},
        {"EINST",    "AdminNachname",           "varchar(50)",  "",       "NULL"},
        {"EINST",    "AdminPassVerlustAntwort", "varchar(255)", "",       "NULL"},
        {"F5butext", "SollHaupt",               "numeric",      "(19,8)", "NULL"},
        {"F5butext", "HabenHaupt",              "numeric",      "(19,8)", "NULL"},
        {"F5butext", "SollG1",                  "numeric",      "(19,8)", "NULL"},
        {"F5butext", "HabenG1",                 "numeric",      "(19,8)", "NULL"},
        {"F5butext", "SollG2",                  "numeric",      "(19,8)", "NULL"},
        {"F5butext", "HabenG2",                 "numeric",      "(19,8)", "NULL"},
        {"F5butext", "SollG3",                  "numeric",      "(19,8)", "NULL"},
        {"F5butext", "HabenG3",                 "numeric",      "(19,8)", "NULL"},
    });

    // 5: the user GDPdU becomes GoBD, with its rights, on every pass; not where a GoBD
    // exists already (the rename would fail on every pass). Both tables or neither.
    if (s.exists("tblRechte"))
        s.allOrNothing({
            "UPDATE tblRechte SET BENUTZER='GoBD' WHERE BENUTZER='GDPdU' AND NOT EXISTS (SELECT * FROM PASS WHERE Benutzer='GoBD')",
            "UPDATE PASS SET Benutzer='GoBD' WHERE Benutzer='GDPdU' AND NOT EXISTS (SELECT * FROM PASS WHERE Benutzer='GoBD')"},
            OnFailure::Unguarded);
    else
        s.direct("UPDATE PASS SET Benutzer='GoBD' WHERE Benutzer='GDPdU' AND NOT EXISTS (SELECT * FROM PASS WHERE Benutzer='GoBD')", OnFailure::Unguarded);

    // 6: passwords encoded in the whole database when any user's is.
    // A PASS whose CODE could not be added has no encoded password to find.
    s.whenAdded({"PASSDB", "CODE", "char(1)", "", "NULL"}, GateForm::OneTransaction, [&] {
        if (s.hasColumnNow("PASS", "CODE") && !s.select("SELECT CODE FROM PASS WHERE CODE='J'").empty())
            s.direct("update PASSDB set CODE = 'J'", OnFailure::Unguarded);
    });

    // 7: the cost centre of a fee kind.
    s.AddField("MgArt", "KoStG", "int", "", "NULL");

    // 8: the digits of a text, for numbers kept in text columns.
    s.whenMissing("udf_GetNumeric", routineTest("udf_GetNumeric"), GateForm::Recorded, [&] {
        s.key("udf_GetNumeric", {
            "CREATE FUNCTION udf_GetNumeric(@strAlphaNumeric VARCHAR(256))",
            "RETURNS VARCHAR(256)",
            "AS",
            "BEGIN",
            "DECLARE @intAlpha INT",
            "SET @intAlpha = PATINDEX('%[^0-9]%', @strAlphaNumeric)",
            "BEGIN",
            "WHILE @intAlpha > 0",
            "BEGIN",
            "SET @strAlphaNumeric = STUFF(@strAlphaNumeric, @intAlpha, 1, '')",
            "SET @intAlpha = PATINDEX('%[^0-9]%', @strAlphaNumeric )",
            "END",
            "END",
            "RETURN ISNULL(@strAlphaNumeric,0)",
            "END"}, OnFailure::Warning);
    });

    // 9: the last columns.
    s.addFields({
        {"F5butext",       "KoStHaupt",        "int",     "",       "NULL"},
        {"F5butext",       "KoStG1",           "int",     "",       "NULL"},
        {"F5butext",       "KoStG2",           "int",     "",       "NULL"},
        {"F5butext",       "KoStG3",           "int",     "",       "NULL"},
        {"F5butext",       "StSchlHaupt",      "numeric", "(19,2)", "NULL"},
        {"F5butext",       "StSchlG1",         "numeric", "(19,2)", "NULL"},
        {"F5butext",       "StSchlG2",         "numeric", "(19,2)", "NULL"},
        {"F5butext",       "StSchlG3",         "numeric", "(19,2)", "NULL"},
        {"tblLOGLSEinzug", "Fibu",             "char",    "(1)",    "NULL"},
        {"tblLOGLSEinzug", "BelegNr",          "int",     "",       "NULL"},
        {"PASSDB",         "TV",               "char",    "(1)",    "NULL"},
        {"MgLast",         "Verwendungszweck", "varchar", "(250)",  "NULL"},
    });
}
// clang-format on

}  // namespace norvan::migrations::followup
