#include <span>
#include <string>
#include <vector>

#include "migrations/Stretches.h"
#include "migrations/base/Templates.h"

namespace norvan::migrations::base {

namespace {

/// One column of a template's CREATE TABLE: "[name] [type]size nullability".
/// `size` is written right after the type's bracket: "(40)", "(19, 8)", or
/// " IDENTITY(1,1)" with its blank.
struct TemplateColumn {
    const char* name;
    const char* type;
    const char* size;
    const char* nullability;
};

// The layout of the seven chart-of-accounts templates: the chart of accounts
// F5Kont, ending with the two columns the earlier stretches give it.
const TemplateColumn kChartLayout[] = {
    {"BUCHJAHR", "smallint", "", "NOT NULL"},
    {"KONTONR", "int", "", "NOT NULL"},
    {"BEZEICHG", "varchar", "(40)", "NULL"},
    {"ABHABEN", "numeric", "(19, 8)", "NULL"},
    {"ABSOLL", "numeric", "(19, 8)", "NULL"},
    {"JAHRUMSH", "numeric", "(19, 8)", "NULL"},
    {"JAHRUMSS", "numeric", "(19, 8)", "NULL"},
    {"BILANZGUV", "varchar", "(8)", "NULL"},
    {"KENNZAHL", "varchar", "(10)", "NULL"},
    {"KTOART", "varchar", "(40)", "NULL"},
    {"START", "varchar", "(20)", "NULL"},
    {"STSCHL", "smallint", "", "NULL"},
    {"KREDKONTO", "int", "", "NULL"},
    {"DEBITKTO", "int", "", "NULL"},
    {"MOUMSHJAN", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSJAN", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHFEB", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSFEB", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHMÄRZ", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSMÄRZ", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHAPRIL", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSAPRIL", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHMAI", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSMAI", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHJUNI", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSJUNI", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHJULI", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSJULI", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHAUG", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSAUG", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHSEP", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSSEP", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHOKT", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSOKT", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHNOV", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSNOV", "numeric", "(19, 8)", "NULL"},
    {"MOUMSHDEZ", "numeric", "(19, 8)", "NULL"},
    {"MOUMSSDEZ", "numeric", "(19, 8)", "NULL"},
    {"VERDICHTEN", "varchar", "(6)", "NULL"},
    {"KENNZUSTV", "smallint", "", "NULL"},
    {"SEITENZAHL", "smallint", "", "NULL"},
    {"SPERRE", "varchar", "(6)", "NULL"},
    {"FÄLLIGKEIT1", "smallint", "", "NULL"},
    {"SKONTO1_", "numeric", "(19, 8)", "NULL"},
    {"FÄLLIGKEIT2", "smallint", "", "NULL"},
    {"SKONTO2_", "numeric", "(19, 8)", "NULL"},
    {"FÄLLIGKEIT3", "smallint", "", "NULL"},
    {"HAUPTKONTO", "numeric", "(19, 8)", "NULL"},
    {"VORLABHAB", "numeric", "(19, 8)", "NULL"},
    {"VORLABSOLL", "numeric", "(19, 8)", "NULL"},
    {"SEITENANZLE", "numeric", "(19, 8)", "NULL"},
    {"VALUTA", "varchar", "(3)", "NULL"},
    {"PlanJahrSoll", "numeric", "(19, 8)", "NULL"},
    {"PlanJahrHaben", "numeric", "(19, 8)", "NULL"},
    {"PlanSollJan", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenJan", "numeric", "(19, 8)", "NULL"},
    {"PlanSollFeb", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenFeb", "numeric", "(19, 8)", "NULL"},
    {"PlanSollMaerz", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenMaerz", "numeric", "(19, 8)", "NULL"},
    {"PlanSollApril", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenApril", "numeric", "(19, 8)", "NULL"},
    {"PlanSollMai", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenMai", "numeric", "(19, 8)", "NULL"},
    {"PlanSollJuni", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenJuni", "numeric", "(19, 8)", "NULL"},
    {"PlanSollJuli", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenJuli", "numeric", "(19, 8)", "NULL"},
    {"PlanSollAug", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenAug", "numeric", "(19, 8)", "NULL"},
    {"PlanSollSep", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenSep", "numeric", "(19, 8)", "NULL"},
    {"PlanSollOkt", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenOkt", "numeric", "(19, 8)", "NULL"},
    {"PlanSollNov", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenNov", "numeric", "(19, 8)", "NULL"},
    {"PlanSollDez", "numeric", "(19, 8)", "NULL"},
    {"PlanHabenDez", "numeric", "(19, 8)", "NULL"},
    {"STSCH_U", "varchar", "(1)", "NULL"},
    {"KONTO_WGEWI", "numeric", "(19, 8)", "NULL"},
    {"KONTO_WVERL", "numeric", "(19, 8)", "NULL"},
    {"KOST_J_N", "varchar", "(6)", "NULL"},
    {"KontoArt", "varchar", "(40)", "NULL"},
    {"Bank", "varchar", "(6)", "NULL"},
    {"Unterkonto", "varchar", "(1)", "NULL"},
    {"HauptKto", "int", "", "NULL"},
    {"Bezeich2", "varchar", "(40)", "NULL"},
    {"KdLfNr", "varchar", "(30)", "NULL"},
    {"KennzGuV", "varchar", "(10)", "NULL"},
    {"KennzBilanz", "varchar", "(10)", "NULL"},
    {"KennzBWA", "varchar", "(10)", "NULL"},
    {"HHRest", "numeric", "(19, 8)", "NULL"},
    {"OPS", "varchar", "(1)", "NULL"},
    {"Spende", "char", "(10)", "NULL"},
    {"KennzEU", "char", "(10)", "NULL"},
    {"BenutzerErf", "varchar", "(20)", "NULL"},
    {"BenutzerAend", "varchar", "(20)", "NULL"},
    {"DatumErf", "datetime", "", "NULL"},
    {"DatumAend", "datetime", "", "NULL"},
    {"Kassenstand", "numeric", "(18, 8)", "NULL"},
    {"Anfangsbestand", "numeric", "(18, 8)", "NULL"},
    {"AktBelegNr", "numeric", "(18, 8)", "NULL"},
    {"KB", "char", "(1)", "NULL"},
    {"EINAUS", "char", "(1)", "NULL"},
    {"Steuersammelkonto", "varchar", "(1)", "NULL"},
    {"KennzEUR", "varchar", "(7)", "NULL"},
};

// The layout of the seven tax-key templates: the tax-key table F5Dat with its
// class and running number.
// clang-format off
const TemplateColumn kTaxKeyLayout[] = {
    {"STEUERSCHL", "smallint", "", "NOT NULL"},
    {"MWSTKTO", "int", "", "NULL"},
    {"VORST_KTO", "int", "", "NULL"},
    {"BFG_BASIS", "smallint", "", "NULL"},
    {"BFB_GGKTO", "smallint", "", "NULL"},
    {"BEG", "varchar", "(5)", "NULL"},
    {"Klasse", "char", "(1)", "NULL"},
    {"LfdNr", "int", " IDENTITY(1,1)", "NOT NULL"},
};
// clang-format on

std::vector<std::string> createLines(const std::string& table,
                                     std::span<const TemplateColumn> layout) {
    std::vector<std::string> out{"CREATE TABLE dbo." + table + " ("};
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const TemplateColumn& c = layout[i];
        out.push_back(std::string("[") + c.name + "] [" + c.type + "]" + c.size + " " +
                      c.nullability + (i + 1 < layout.size() ? "," : ""));
    }
    out.emplace_back(") ON [PRIMARY]");
    return out;
}

/// Create-if-missing table step of a template: the table in `layout` and its
/// clustered key on the two columns, the key also when the table could not be
/// created.
void createTemplate(Stage& s, const std::string& table, std::span<const TemplateColumn> layout,
                    const char* firstKey, const char* secondKey) {
    s.whenCreated(table, createLines(table, layout), [&] {
        s.key("PK_" + table,
              {"ALTER TABLE [dbo].[" + table + "]  ADD CONSTRAINT [PK_" + table +
                   "] PRIMARY KEY CLUSTERED (",
               std::string("[") + firstKey + "] ASC,", std::string("[") + secondKey + "] ASC",
               ")WITH (IGNORE_DUP_KEY = OFF) ON [PRIMARY]"},
              OnFailure::Warning);
    });
}

}  // namespace

void chartTemplate(Stage& s, const std::string& table) {
    createTemplate(s, table, kChartLayout, "BUCHJAHR", "KONTONR");
}

void taxKeyTemplate(Stage& s, const std::string& table) {
    createTemplate(s, table, kTaxKeyLayout, "STEUERSCHL", "LfdNr");
}

// Chart-of-accounts templates and bookkeeping clean-ups.
// One SQL line per source line, as the statements are sent.
// clang-format off
void chartTemplates(Stage& s) {
    // 1 to 7: the chart-of-accounts templates, one per club type.
    chartTemplate(s, "F5KontMonosportverein");
    s.progress();
    chartTemplate(s, "F5KontSportvereinOhneAnlagevermogen");
    s.progress();
    chartTemplate(s, "F5KontSportvereinMitAnlagevermogen");
    s.progress();
    chartTemplate(s, "F5KontMitBezahltenSport");
    s.progress();
    chartTemplate(s, "F5KontKulturverein");
    s.progress();
    chartTemplate(s, "F5KontKulturvereinUndSportverein");
    s.progress();
    chartTemplate(s, "F5KontSonstiger");
    s.progress();

    // 8 to 14: the tax-key templates. The cultural and sports club's is
    // F5DatKulturUndSportverein, without "verein" after "Kultur".
    taxKeyTemplate(s, "F5DatMonosportverein");
    s.progress();
    taxKeyTemplate(s, "F5DatSportvereinOhneAnlagevermogen");
    s.progress();
    taxKeyTemplate(s, "F5DatSportvereinMitAnlagevermogen");
    s.progress();
    taxKeyTemplate(s, "F5DatMitBezahltenSport");
    s.progress();
    taxKeyTemplate(s, "F5DatKulturverein");
    s.progress();
    taxKeyTemplate(s, "F5DatKulturUndSportverein");
    s.progress();
    taxKeyTemplate(s, "F5DatSonstiger");
    s.progress();

    // 15: indexes of the bookings.
    s.AddIndex("F5BEW4", "iSuchText", "BUCHJAHR", "InterneNr", "SUCHTEXT");
    s.AddIndex("F5BEW4", "iLfdNr", "LfdNr");
    s.AddIndex("F5BEW4", "iParent", "Parent");

    // 16: every booking gets a search text and a parent, on every pass.
    s.lines({"UPDATE F5BEW4 SET SuchText='HAUPT' WHERE ISNULL(SuchText,'')=''"},
            OnFailure::Warning);
    s.lines({"UPDATE F5BEW4 SET Parent=-1 WHERE Parent IS NULL"}, OnFailure::Warning);

    // 17: the state federation of a club's sport.
    s.AddField("SportartenV", "LV", "varchar", "(60)", "NULL");

    // 18: every cash book becomes a bank book, on every pass.
    s.lines({"UPDATE F5Kasses SET KB='B' WHERE KB='K'"}, OnFailure::Warning);
    s.lines({"UPDATE F5bew4s SET Stapel='Bankbuch' WHERE Stapel='Kassenbuch'"},
            OnFailure::Warning);
    s.lines({"UPDATE F5bew4sg SET Stapel='Bankbuch' WHERE Stapel='Kassenbuch'"},
            OnFailure::Warning);
    s.lines({"UPDATE F5bw4sga SET Stapel='Bankbuch' WHERE Stapel='Kassenbuch'"},
            OnFailure::Warning);
    s.lines({"UPDATE F5bw4sa SET Stapel='Bankbuch' WHERE Stapel='Kassenbuch'"},
            OnFailure::Warning);
    s.lines({"UPDATE F5bew4 SET DIALOG_STAP='B' WHERE DIALOG_STAP='K'"}, OnFailure::Warning);

    // 19: automatic data backup stays on for every user.
    s.whenAdded({"PASS", "AutoDatSichDeaktiv", "char", "(1)", "NULL"}, GateForm::OneTransaction,
                [&] { s.direct("UPDATE PASS SET AutoDatSichDeaktiv='N'", OnFailure::Unguarded); });

    // 20 and 21: income and expense budget of a cost centre.
    s.AddField("F6KOST", "EtatE", "numeric", "(18,8)", "NULL");
    s.progress();
    s.AddField("F6KOST", "EtatK", "numeric", "(18,8)", "NULL");
    s.progress();

    // 22: income or expense of an income-statement entry, from its letter when
    // the column is new. The point follows the gate, outside its transaction.
    s.whenAdded({"GuVKennzD", "EA", "char", "(1)", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE GuVKennzD SET EA='E' WHERE Kennz='A'", OnFailure::Unguarded);
        s.direct("UPDATE GuVKennzD SET EA='A' WHERE Kennz='B'", OnFailure::Unguarded);
    });
    s.progress();

    // 23: three booking texts out of capitals, on every pass.
    s.direct("UPDATE F5BuText SET [Text]='Aufnahmegebühren' WHERE [Text]='AUFNAHMEGEBÜHREN'",
             OnFailure::Unguarded);
    s.direct("UPDATE F5BuText SET [Text]='Beitrag' WHERE [Text]='BEITRAG'", OnFailure::Unguarded);
    s.direct("UPDATE F5BuText SET [Text]='Spende' WHERE [Text]='SPENDE'", OnFailure::Unguarded);

    // 24: the first area code moves into the phone number. Merging and clearing
    // are one statement, so a row is either merged and cleared or left as it was:
    // a pass that stops half-way cannot clear an area code it never merged, nor
    // merge one twice. Rows whose area code and number together are wider than
    // Telefon1 keep both and are reported; the others are not held back by them.
    // A Telefon1 of unlimited width (max, declared width -1) takes every row.
    s.direct(
        "UPDATE Adresse SET Telefon1=ISNULL(Vorwahl,'')+ISNULL(Telefon1,''), Vorwahl=NULL"
        " WHERE LEN(ISNULL(Vorwahl,'')+ISNULL(Telefon1,''))<=ISNULL(NULLIF((SELECT"
        " CHARACTER_MAXIMUM_LENGTH FROM Information_Schema.Columns WHERE Table_Schema='dbo'"
        " AND Table_Name='Adresse' AND Column_Name='Telefon1'),-1),2147483647)",
        OnFailure::Unguarded);
    s.noteLeftRows("SELECT AdrNr FROM Adresse WHERE Vorwahl IS NOT NULL",
                 "Area code and phone number together are wider than Adresse.Telefon1; "
                 "Vorwahl and Telefon1 are kept as they are for the addresses (AdrNr)");
    s.progress();

    // 25 and 26: the templates are dropped, re-created and filled from the
    // reference data, on every pass.
    s.SQLExec("Memo1");
    s.SQLExec("Memo2");
}
// clang-format on

}  // namespace norvan::migrations::base
