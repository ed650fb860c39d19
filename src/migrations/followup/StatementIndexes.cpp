#include <string>

#include "migrations/Stretches.h"
#include "util/Text.h"

namespace norvan::migrations::followup {

namespace {

/// `expr` as a whole number when its trimmed text is digits only (up to 38), else NULL:
/// counters and document numbers may be held as text, where MAX and < compare
/// lexicographically ('999' above '1000'). Written without TRY_CAST, which databases
/// below compatibility level 110 do not know.
std::string asNumber(const std::string& expr) {
    const std::string text = "LTRIM(RTRIM(CAST(" + expr + " AS varchar(40))))";
    return "(CASE WHEN " + text + "<>'' AND " + text + " NOT LIKE '%[^0-9]%' AND LEN(" + text +
           ")<=38 THEN CAST(" + text + " AS decimal(38,0)) END)";
}

/// Sets a document counter of the settings to the highest number of its kind among the
/// invoices ('1' when there is none), but never lowers it: a counter a club moved ahead,
/// or one whose last documents were deleted, keeps its value, so no number already
/// issued is issued again. Numbers compare as numbers where both are numeric.
std::string raiseCounter(const std::string& counter, const std::string& formArt) {
    const std::string highest =
        "(SELECT IsNull((SELECT TOP 1 RechNummer FROM Rechn WHERE FORM_ART='" + formArt +
        "' ORDER BY " + asNumber("RechNummer") + " DESC, RechNummer DESC),'1'))";
    const std::string stored = asNumber("EINST." + counter);
    const std::string found = asNumber(highest);
    return "UPDATE EINST SET " + counter + "=" + highest + " WHERE " + counter + " IS NULL OR (" +
           stored + " IS NOT NULL AND " + found + " IS NOT NULL AND " + stored + "<" + found +
           ") OR ((" + stored + " IS NULL OR " + found + " IS NULL) AND " + counter + "<" +
           highest + ")";
}

}  // namespace

// Statement indexes, document numbers, settings and club master data columns.
// One SQL line per source line, as the statements are sent.
// clang-format off
void statementIndexes(Stage& s) {
    // 1: the bank-statement lines indexed for their filters.
    s.AddIndex("MgKontoUms", "IX_Erl", "Erl");
    s.AddIndex("MgKontoUms", "IX_Auswahl", "Auswahl");
    s.AddIndex("MgKontoUms", "IX_Datum", "Datum");
    s.AddIndex("MgKontoUms", "IX_OnlineKonto", "OnlineKonto");
    s.AddIndex("MgKontoUms", "IX_OnlineBLZ", "OnlineBLZ");

    // 2: assets without depreciation.
    s.AddField("AnlageGut", "OhneAbschreibung", "bit", "", "NULL");

    // 3: on every pass, the sport numbers trimmed.
    s.direct("UPDATE sportarten SET NUMMER=LTRIM(RTRIM(NUMMER)),VerbandNr=LTRIM(RTRIM(VerbandNr)) ", OnFailure::Unguarded);
    s.direct("UPDATE sportartenV SET NUMMER=LTRIM(RTRIM(NUMMER)),VerbandNr=LTRIM(RTRIM(VerbandNr)) ", OnFailure::Unguarded);
    s.direct("UPDATE AdrSART SET SArt=LTRIM(RTRIM(SArt)),VerbandNr=LTRIM(RTRIM(VerbandNr)) ", OnFailure::Unguarded);

    // 4: on every pass but the system database's, the next delivery-note, offer and
    // invoice numbers raised to the highest written.
    if (util::upperAscii(util::trim(s.databaseName())) != "NORVAN") {
        s.direct(raiseCounter("LIFERNR", "Lieferschein"), OnFailure::Unguarded);
        s.direct(raiseCounter("ANGEBNR", "Angebot"), OnFailure::Unguarded);
        s.direct(raiseCounter("RECHNR", "Rechnung"), OnFailure::Unguarded);
    }

    // 5: on every pass, the dates of fee kinds that no longer exist.
    s.lines({"delete from MgArtDat", " where Art not in (select Art from MgArt)"}, OnFailure::Unguarded);

    // 6: on every pass, the sex field from the salutation, where it differs.
    s.lines({"update Adresse set Betreung=(CASE WHEN IsNull(Anrede,'')='Herr' THEN 'MÄNNLICH' ELSE CASE WHEN IsNull(Anrede,'')='Frau' THEN 'WEIBLICH' END END)",
             " where 1=1",
             " and (",
             " (IsNull(Anrede,'')='Herr'",
             " and IsNull(Betreung,'')<>'MÄNNLICH') or ",
             " (IsNull(Anrede,'')='Frau'",
             " and IsNull(Betreung,'')<>'WEIBLICH')",
             " )"}, OnFailure::Unguarded);

    // 7 and 8: the button skin and the panel colour, with their first values.
    s.whenAdded({"Einst", "SkinForButtons", "varchar", "(50)", "NULL"}, GateForm::OneTransaction,
                [&] { s.direct("UPDATE Einst SET SkinForButtons='McSkin'", OnFailure::Unguarded); });
    s.whenAdded({"Einst", "PanelColor", "int", "", "NULL"}, GateForm::OneTransaction,
                [&] { s.direct("UPDATE Einst SET PanelColor=16770229", OnFailure::Unguarded); });

    // 9: the letter-recipient flag; with CODE new, every user's password encoding 'N'
    // and the password 50 wide.
    s.AddField("Adresse", "Briefempfanger", "char", "(1)", "NULL");
    s.whenAdded({"PASS", "CODE", "char", "(1)", "Null"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE PASS SET CODE='N'", OnFailure::Unguarded);
        s.direct("ALTER TABLE PASS ALTER COLUMN Passwort VARCHAR (50)", OnFailure::Unguarded);
    });

    // 10: with MgUeberwVorl.Datum new, the twenty invoice texts 120 wide.
    s.whenAdded({"MgUeberwVorl", "Datum", "datetime", "", "Null"}, GateForm::OneTransaction, [&] {
        for (int n = 1; n <= 10; ++n) {
            s.direct("ALTER TABLE RECHN ALTER COLUMN Text1_" + std::to_string(n) + " VARCHAR (120)", OnFailure::Unguarded);
            s.direct("ALTER TABLE RECHN ALTER COLUMN Text2_" + std::to_string(n) + " VARCHAR (120)", OnFailure::Unguarded);
        }
    });

    // 11: ZZ10 starts at 0.
    s.whenAdded({"EINST", "ZZ10", "smallint", "", "NULL"}, GateForm::OneTransaction,
                [&] { s.lines({"UPDATE EINST SET ZZ10=0"}, OnFailure::Error); });

    // 12: on every pass, the second salutation 80 wide.
    s.direct("ALTER TABLE Adresse ALTER COLUMN Anrede2 VARCHAR (80)", OnFailure::Unguarded);

    // 13: on every pass, the low-value-asset entry of the depreciation table renamed
    // (two blanks before "800"); not while the new name is there too, where the rename
    // would break the table's key and end every run here. Not while the depreciation
    // table's load is unfinished either: its re-entry inserts the kinds missing by name,
    // and would bring the old name back beside the renamed one.
    if (s.finished("Einst.Anlage3"))
        s.direct("UPDATE AnlageTabelle SET Name='GWG von 250,- bis  800,- €' where Name='GwG bis 410,- €'\r\n"
             " and not exists (select * from AnlageTabelle where Name='GWG von 250,- bis  800,- €')", OnFailure::Unguarded);

    // 14: the club's e-mail, founding year, tax-exemption notice and donation receipts;
    // the addresses' letter salutation.
    s.addFields({
        {"mandstam", "EMAIL", "VARCHAR", "(200)", "NULL"},
        {"mandstam", "Grundungsjahr", "int", "", "NULL"},
        {"mandstam", "EingetragenerVerein", "char", "(1)", "NULL"},
        {"mandstam", "Freistellungsbescheid", "datetime", "", "NULL"},
        {"mandstam", "FreistellungsbescheidBeantragt", "char", "(1)", "NULL"},
        {"mandstam", "DauerDerFreistellung", "varchar", "(50)", "NULL"},
        {"mandstam", "FreistellungsbescheidVE", "char", "(1)", "NULL"},
        {"mandstam", "FreistellungsbescheidGultigVon", "datetime", "", "NULL"},
        {"mandstam", "FreistellungsbescheidGultigBis", "datetime", "", "NULL"},
        {"mandstam", "BZCheckBox1", "char", "(1)", "NULL"},
        {"mandstam", "BZCheckBox2", "char", "(1)", "NULL"},
        {"mandstam", "BZCheckBox3", "char", "(1)", "NULL"},
        {"mandstam", "BZCheckBox4", "char", "(1)", "NULL"},
        {"mandstam", "BZText1", "text", "", "NULL"},
        {"mandstam", "BZText2", "text", "", "NULL"},
        {"mandstam", "BZText3", "text", "", "NULL"},
        {"mandstam", "BZBescheidVom", "varchar", "(20)", "NULL"},
        {"mandstam", "Unterschrift", "varchar", "(255)", "NULL"},
        {"mandstam", "Vorlage", "varchar", "(255)", "NULL"},
        {"mandstam", "BZBescheidVom2", "datetime", "", "NULL"},
        {"adresse", "BriefanredeS", "varchar", "(255)", "NULL"},
    });

    // 15: the small panels' colour, white.
    s.whenAdded({"Einst", "PanelColorKlein", "int", "", "NULL"}, GateForm::OneTransaction,
                [&] { s.direct("UPDATE Einst SET PanelColorKlein=16777215", OnFailure::Unguarded); });

    // 16: the SKR 49 year, 0; the booking amounts once more rounded up to whole cents.
    s.whenAdded({"EINST", "SKR49Jahr", "int", "", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE Einst SET SKR49Jahr=0", OnFailure::Unguarded);
        s.direct("update f5bew4s set soll=ROUND(CEILING(Soll*100),0)/100,haben=ROUND(CEILING(Haben*100),0)/100", OnFailure::Unguarded);
        s.direct("update f5bew4sg set soll=ROUND(CEILING(Soll*100),0)/100,haben=ROUND(CEILING(Haben*100),0)/100", OnFailure::Unguarded);
    });

    // 17: the SEPA version added a second time: in the pass that adds it, the column
    // cache still lists it missing, so this gate sets '2.6' once more. Recorded like the
    // first (the widening of every pass needs the column); re-entered, only settings
    // still without a version.
    s.whenAdded({"EINST", "SEPAVersion", "varchar", "(25)", "Null"}, GateForm::Recorded, [&] {
        if (s.reentering())
            s.direct("UPDATE EINST SET SEPAVersion='2.6' WHERE SEPAVersion IS NULL", OnFailure::Unguarded);
        else
            s.direct("UPDATE EINST SET SEPAVersion='2.6'", OnFailure::Unguarded);
    });

    // 18: the club's claim and statutes, the cash book's running number, the users'
    // invoice template, the mandates' former dates.
    s.addFields({
        {"mandstam", "Forderung", "varchar", "(150)", "NULL"},
        {"mandstam", "Satzung", "varchar", "(150)", "NULL"},
        {"F5Kasses", "AktBelegNrLU", "int", "", "NULL"},
        {"PASS", "VORL_Faktura", "varchar", "(120)", "NULL"},
        {"AdrSepa", "LetzteVerwendungAlt", "DateTime", "", "NULL"},
        {"AdrSepa", "GultigBisAlt", "DateTime", "", "NULL"},
    });

    // 19: the booking texts 140 wide.
    s.AlterStringField("F5BEW4S", "BuchngsText", "Varchar", "(140)", "Null", "140");
    s.AlterStringField("F5BEW4SG", "BuchngsText", "Varchar", "(140)", "Null", "140");
    s.AlterStringField("F5BEW4STMP", "BuchngsText", "Varchar", "(140)", "Null", "140");
    s.AlterStringField("F5BEW4SGTMP", "BuchngsText", "Varchar", "(140)", "Null", "140");
    s.AlterStringField("F5BW4SA", "BuchngsText", "Varchar", "(140)", "Null", "140");
    s.AlterStringField("F5BW4SGA", "BuchngsText", "Varchar", "(140)", "Null", "140");
    s.AlterStringField("F5bew4", "TEXT", "Varchar", "(140)", "Null", "140");
    s.AlterStringField("F5bew4Tmp", "TEXT", "Varchar", "(140)", "Null", "140");
}
// clang-format on

}  // namespace norvan::migrations::followup
