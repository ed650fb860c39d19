#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "ScriptText.h"
#include "refdata/ReferenceData.h"
#include "util/Encoding.h"

namespace norvan::refdata {
namespace {

using test::crlfStatements;
using test::goBatches;
using test::lines;
using test::readBytes;

const std::string kDataDir = std::string(NORVAN_SOURCE_DIR) + "/data/refdata/";

const std::vector<std::string> kChartTemplates = {"F5KontKulturverein",
                                                  "F5KontKulturvereinUndSportverein",
                                                  "F5KontMitBezahltenSport",
                                                  "F5KontMonosportverein",
                                                  "F5KontSportvereinMitAnlagevermogen",
                                                  "F5KontSonstiger",
                                                  "F5KontSportvereinOhneAnlagevermogen"};

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class TempDir {
  public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("norvan-refdata-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

  private:
    std::filesystem::path path_;
};

TEST(ReferenceScripts, EveryScriptIsCarriedByteForByteWithCrLfLineEnds) {
    const auto data = ReferenceData::builtIn();
    const auto names = data.scriptNames();
    ASSERT_EQ(names.size(), 18u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const std::string_view text = data.script(name);
        EXPECT_EQ(text, readBytes(kDataDir + name + ".sql"));
        const auto lf = std::count(text.begin(), text.end(), '\n');
        std::size_t crlf = 0;
        for (std::size_t p = text.find("\r\n"); p != std::string::npos;
             p = text.find("\r\n", p + 2))
            ++crlf;
        EXPECT_EQ(static_cast<std::size_t>(lf), crlf) << "every line ends with CR LF";
    }
}

TEST(ReferenceScripts, UnknownNamesThrow) {
    const auto data = ReferenceData::builtIn();
    EXPECT_THROW(data.script("Memo3"), std::out_of_range);
    EXPECT_THROW(data.script("memo1"), std::out_of_range);
    EXPECT_THROW(data.complete("cmdD_blz4"), std::out_of_range);
}

TEST(ReferenceScripts, FirstLinesAreTheShippedOnes) {
    const std::map<std::string, std::string> first = {
        {"Memo1",
         "IF EXISTS (SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME "
         "='F5KontKulturverein') DROP "
         "TABLE F5KontKulturverein"},
        {"cmdF5DATSKR49",
         "Insert Into F5DATSKR49 (STEUERSCHL,MWSTKTO,VORST_KTO,BFG_BASIS,BFB_GGKTO,BEG,Klasse) "
         "values (7.00, 4001, "
         "4908, null, null, null, '4')"},
        {"memoHelp", "DELETE FROM tblHelp"},
        {"cmdD_blz1",
         "insert into D_blz "
         "(BLZ,LfdNr,BANK,ORT,Merkmal,Bezeichnung,PAN,PLZ,BIC,Pr_Ziff,Datensatznummer,AendKz,BLZ_"
         "Loe,NACHFOLGE_BLZ) "
         "values('10000000',1,'BBk Berlin','Berlin',1,'Bundesbank "
         "test','20100','10591','MARKDEF1100','09','011380','U','0','00000000')"},
        {"MemoDSAFach", "INSERT INTO DSAFachverband (Nr, "},
        {"cmdDSAFachverband",
         "Insert Into DSAFachverband Select Nr='001', Bezeichnung='American Football "
         "DSAFachverband Deutschland "
         "(AFVD)'"},
        {"cmdVerbSportArt",
         "Insert Into VerbSportArt Select Nummer='001', Sportart='Aerobic, Sport-Aerobic', "
         "Kennung=null, LfdNr=null"},
        {"cmdfachverbaende",
         "Insert Into fachverbaende Select KZ='BLSV', NUMMER='01', FACHVERBAN='Badminton', "
         "Kn=null"},
        {"cmdSportarten",
         "Insert Into Sportarten Select KZ='LSB NRW', NUMMER='0001', SPORTART='Badminton', "
         "VerbandNr=null"},
        {"cmdFachverbaendeNeu",
         "Insert Into fachverbaende Select KZ='LSB Thüringen', NUMMER='0087', "
         "FACHVERBAN='Floorball', Kn=' ', "
         "LfdNr=3429"},
        {"MemoSport2014",
         "Insert Into Sportarten Select KZ='BLSV', NUMMER='0', SPORTART='Adventure Race', "
         "VerbandNr='34', LfdNr=1"},
        {"MemoFDat", "CREATE FUNCTION [dbo].[fFalligkeitDatum] (@Year INT)"},
        {"cmdAnlageTyp",
         "Insert Into AnlageTabelle Select Name='Abfüllanlagen', Nutzungsdauer=10, "
         "Fundstelle='5.22'"},
    };
    const auto data = ReferenceData::builtIn();
    for (const auto& [name, line] : first)
        EXPECT_EQ(lines(data.script(name)).front(), line) << name;

    EXPECT_TRUE(
        data.script("cmdSKR49")
            .starts_with(
                "Insert Into F5SKR49 Select BUCHJAHR=2015, KONTONR=1, BEZEICHG='Anspr. Einzahlung "
                "Stiftungs/Stammkapital', ABHABEN=null,"));
    // The accounts the product names differently from the source keep the product's names.
    for (const char* account : {"KONTONR=9009, BEZEICHG='Saldovorträge Kreditoren', ",
                                "KONTONR=9085, BEZEICHG='Offene Posten aus 2015', ",
                                "KONTONR=9090, BEZEICHG='Summenvortrag', "})
        EXPECT_NE(data.script("cmdSKR49").find(account), std::string::npos) << account;
    // The memo's first statement spans three lines, the breaks inside the name.
    const auto dsa = lines(data.script("MemoDSAFach"));
    ASSERT_GE(dsa.size(), 3u);
    EXPECT_EQ(dsa[1], "Bezeichnung) VALUES ('101','Allgemeiner ");
    EXPECT_EQ(dsa[2], "Deutscher Hochschulsportverband (ADH)')");
    EXPECT_EQ(
        lines(data.script("cmdAnlageTyp")).back(),
        "Insert Into AnlageTabelle Select Name='GwG bis 410,- €', Nutzungsdauer=1, Fundstelle=''");
    EXPECT_TRUE(data.script("MemoBLZ1").empty());
}

TEST(ReferenceScripts, HelpTopicsAreTheTenRowsInOrder) {
    const auto rows = crlfStatements(ReferenceData::builtIn().script("memoHelp"));
    ASSERT_EQ(rows.size(), 11u);
    const std::vector<std::vector<std::string>> expected = {
        {"F_Adresse", "Mitgliederverwaltung", "20130220", "Mitgliederverwaltung"},
        {"F_SQL", "Auswertungsgenerator", "20130221", "Mitgliederverwaltung"},
        {"Form_Stapel", "Einnahmen und Ausgaben buchen", "20130221", "Finanzbuchhaltung"},
        {"frmAssBeit", "Assistent Beitragsmanager", "20130222", "Beitragsverwaltung"},
        {"frmAssBeit1_2", "Assistent Beitragsmanager", "20130222", "Beitragsverwaltung"},
        {"frmAssBeit1_3", "Assistent Beitragsmanager", "20130222", "Beitragsverwaltung"},
        {"frmAssBeit1A", "Assistent Beitragsmanager", "20130222", "Beitragsverwaltung"},
        {"frmAssistent", "Einrichtungsassistent", "20130222", "Mitgliederverwaltung"},
        {"frmMgArtDat", "Beitragsartenstamm", "20130222", "Beitragsverwaltung"},
        {"frmMgOP", "Lastschriften/Beitragseinzug", "20130221", "Beitragsverwaltung"}};
    std::set<std::string> authors;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& row = rows[i + 1];
        const auto& e = expected[i];
        EXPECT_TRUE(row.starts_with(
            "Insert Into tblHelp (PARENTID,FORM,CID,Bezeichnung,Benutzer,RadDat,Gruppe,PROGRAM,"
            "Memo) Select PARENTID=-1, FORM='" +
            e[0] + "', CID='', Bezeichnung='" + e[1] + "', Benutzer='"))
            << row;
        EXPECT_TRUE(
            row.ends_with("', RadDat='" + e[2] + "', Gruppe='" + e[3] + "', PROGRAM='FIBU',' '"))
            << row;
        const auto b = row.find("Benutzer='") + 10;
        authors.insert(row.substr(b, row.find('\'', b) - b));
    }
    ASSERT_EQ(authors.size(), 1u) << "one author in every row";
    EXPECT_LE(authors.begin()->size(), 50u);
}

TEST(ReferenceScripts, ChartTemplatesAreDroppedCreatedAndFilledBatchByBatch) {
    const auto data = ReferenceData::builtIn();
    const auto b = goBatches(data.script("Memo1"));
    EXPECT_EQ(b.rest, "") << "the script ends with a GO line";
    std::size_t k = 0;
    long long inserts = 0;
    for (const auto& t : sorted(kChartTemplates)) {
        SCOPED_TRACE(t);
        ASSERT_LT(k + 1, b.sent.size());
        EXPECT_EQ(
            b.sent[k++],
            "IF EXISTS (SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME ='" + t +
                "') DROP TABLE " + t + "\n");
        const auto create = lines(b.sent[k++]);
        ASSERT_GT(create.size(), 110u);
        EXPECT_EQ(create.front(), "CREATE TABLE [dbo].[" + t + "] (");
        EXPECT_EQ(create[1], "\t[BUCHJAHR] [smallint] NOT NULL,");
        EXPECT_EQ(create[106], "\t[KennzEUR] [varchar] (7) NULL,");
        EXPECT_EQ(create[107], "\tCONSTRAINT [PK_" + t + "] PRIMARY KEY CLUSTERED");
        EXPECT_EQ(create[create.size() - 2], ") ON [PRIMARY]");
        // Then one INSERT per batch until the next template's DROP.
        while (k < b.sent.size() &&
               b.sent[k].starts_with("INSERT INTO [dbo].[" + t + "] (BUCHJAHR,KONTONR,")) {
            EXPECT_EQ(ReferenceData::countRows(b.sent[k]), 1);
            ++inserts;
            ++k;
        }
    }
    EXPECT_EQ(k, b.sent.size());
    EXPECT_EQ(inserts, ReferenceData::countRows(data.script("Memo1")));
    const std::string text(data.script("Memo1"));
    EXPECT_NE(text.find("VALUES (2010,4111,'Pachteinnahmen  7 %  "
                        "USt','Wahr','B1','','MehrwertSteuer',7,'',86,'','',"
                        "'','','','Falsch','','','','','','','','','','','IIIA2')"),
              std::string::npos);
    EXPECT_NE(text.find("VALUES (2010,920,'Kasse Hauptverein','','','','ohne "
                        "Steuer','','','','','','','Wahr','','',"
                        "'','','','','','','','','')"),
              std::string::npos);
}

TEST(ReferenceScripts, TaxKeyTemplatesHoldTheTenRowsAndLeaveTheLastOffLineUnsent) {
    const std::vector<std::string> templates = {"F5DatKulturUndSportverein",
                                                "F5DatKulturverein",
                                                "F5DatMitBezahltenSport",
                                                "F5DatMonosportverein",
                                                "F5DatSonstiger",
                                                "F5DatSportvereinMitAnlagevermogen",
                                                "F5DatSportvereinOhneAnlagevermogen"};
    const std::vector<std::string> rows = {"(7,4298,4905,'4',1)",  "(7,5198,5684,'5',2)",
                                           "(7,6098,6374,'6',3)",  "(7,7848,7876,'7',4)",
                                           "(7,8148,8381,'8',5)",  "(19,4299,4906,'4',6)",
                                           "(19,5199,5685,'5',7)", "(19,6099,6375,'6',8)",
                                           "(19,7849,7877,'7',9)", "(19,8149,8382,'8',10)"};
    const auto b = goBatches(ReferenceData::builtIn().script("Memo2"));
    ASSERT_EQ(b.sent.size(), 84u);
    EXPECT_EQ(b.rest, "SET IDENTITY_INSERT [dbo].[F5DatSportvereinOhneAnlagevermogen] OFF\n");
    for (std::size_t n = 0; n < templates.size(); ++n) {
        const std::string& t = templates[n];
        SCOPED_TRACE(t);
        const std::size_t k = n * 12;
        const std::string off =
            n == 0 ? "" : "SET IDENTITY_INSERT [dbo].[" + templates[n - 1] + "] OFF\n";
        EXPECT_EQ(
            b.sent[k],
            off +
                "IF EXISTS (SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME ='" +
                t + "') DROP" + (n == 1 ? "  " : " ") + "TABLE " + t + "\n");
        EXPECT_TRUE(b.sent[k + 1].starts_with("CREATE TABLE [dbo].[" + t +
                                              "] (\n\t[STEUERSCHL] [smallint] NOT NULL,\n"));
        EXPECT_NE(
            b.sent[k + 1].find(
                "\t[LfdNr] [int] IDENTITY (1, 1) NOT NULL,\n\tCONSTRAINT [PK_" + t +
                "] PRIMARY KEY CLUSTERED\n\t(\n\t\t[STEUERSCHL],\n\t\t[LfdNr]\n\t) ON [PRIMARY]\n) "
                "ON [PRIMARY]\n"),
            std::string::npos);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string on = r == 0 ? "SET IDENTITY_INSERT [dbo].[" + t + "] ON\n" : "";
            EXPECT_EQ(b.sent[k + 2 + r],
                      on + "INSERT INTO [dbo].[" + t +
                          "] ([STEUERSCHL],[MWSTKTO],[VORST_KTO],[Klasse],[LfdNr])\nVALUES " +
                          rows[r] + "\n");
        }
    }
}

// Splits "Select A=1, B='x, y', C=null" into its names and values.
std::vector<std::pair<std::string, std::string>> selectItems(const std::string& statement) {
    std::vector<std::pair<std::string, std::string>> items;
    std::size_t p = statement.find(" Select ");
    if (p == std::string::npos) return items;
    p += 8;
    while (p < statement.size()) {
        const std::size_t eq = statement.find('=', p);
        std::string name = statement.substr(p, eq - p);
        std::size_t v = eq + 1, end = v;
        if (statement[v] == '\'') {
            end = v + 1;
            while (true) {
                end = statement.find('\'', end);
                if (end + 1 < statement.size() && statement[end + 1] == '\'') {
                    end += 2;
                    continue;
                }
                ++end;
                break;
            }
        } else {
            end = statement.find(", ", v);
            if (end == std::string::npos) end = statement.size();
        }
        items.emplace_back(std::move(name), statement.substr(v, end - v));
        p = end + 2;
    }
    return items;
}

std::size_t utf8Length(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(ReferenceScripts, Skr49ChartGivesAll108ColumnsInTableOrderForAscendingAccounts) {
    const auto data = ReferenceData::builtIn();
    // The column order is the template layout (taken from the carried CREATE TABLE) plus KoSt and
    // DatevAuto.
    std::vector<std::string> columns;
    for (const auto& line : lines(goBatches(data.script("Memo1")).sent[1]))
        if (line.starts_with("\t[")) columns.push_back(line.substr(2, line.find(']') - 2));
    ASSERT_EQ(columns.size(), 106u);
    columns.push_back("KoSt");
    columns.push_back("DatevAuto");

    const auto statements = crlfStatements(data.script("cmdSKR49"));
    ASSERT_GT(statements.size(), 1000u);
    long long previous = 0;
    std::map<std::string, int> start;
    for (const auto& s : statements) {
        ASSERT_TRUE(s.starts_with("Insert Into F5SKR49 Select BUCHJAHR=2015, KONTONR=")) << s;
        const auto items = selectItems(s);
        ASSERT_EQ(items.size(), 108u) << s;
        for (std::size_t i = 0; i < items.size(); ++i) ASSERT_EQ(items[i].first, columns[i]) << s;
        const long long account = std::stoll(items[1].second);
        EXPECT_GT(account, previous) << "ascending and unique";
        previous = account;
        const std::string& name = items[2].second;
        EXPECT_LE(utf8Length(name), 42u) << "at most 40 characters between the quotes: " << name;
        EXPECT_FALSE(name.ends_with(" '")) << "no blank left at the end by the cut: " << name;
        EXPECT_EQ(items[9].second, "'Sachkonto'");
        ++start[items[10].second];
        const std::string& rate = items[11].second;
        EXPECT_TRUE(rate == "null" || rate == "7.00" || rate == "19.00") << rate;
        EXPECT_EQ(rate == "null", items[10].second == "'ohne Steuer'") << s;
    }
    EXPECT_EQ(start.size(), 3u);
    EXPECT_GT(start["'ohne Steuer'"], start["'MehrwertSteuer'"]);
}

TEST(ReferenceScripts, Skr49ColumnsFilledFromTheAccountsOwnTypeAndNamedRate) {
    // account -> START, STSCHL, KENNZUSTV, Bank
    const std::map<long long, std::vector<std::string>> expected = {
        {940, {"'ohne Steuer'", "null", "null", "'Wahr'"}},   // a bank account
        {4110, {"'ohne Steuer'", "null", "null", "null"}},    // income at 0 %
        {4111, {"'MehrwertSteuer'", "7.00", "86", "null"}},   // income at 7 %
        {8030, {"'MehrwertSteuer'", "19.00", "81", "null"}},  // income at 19 %
        {8154, {"'VorSteuer'", "19.00", "66", "null"}},       // purchases with 19 % input tax
        {8986, {"'ohne Steuer'", "null", "null", "null"}},  // an expense named after a revenue rate
        {1850, {"'ohne Steuer'", "null", "null", "null"}},  // the tax account itself
    };
    std::map<long long, std::vector<std::string>> found;
    for (const auto& s : crlfStatements(ReferenceData::builtIn().script("cmdSKR49"))) {
        const auto items = selectItems(s);
        const long long account = std::stoll(items[1].second);
        if (!expected.contains(account)) continue;
        std::map<std::string, std::string> v(items.begin(), items.end());
        found[account] = {v["START"], v["STSCHL"], v["KENNZUSTV"], v["Bank"]};
    }
    EXPECT_EQ(found, expected);
}

TEST(ReferenceScripts, OneBatchScriptsHaveNoGoLines) {
    const auto data = ReferenceData::builtIn();
    for (const auto& name : data.scriptNames()) {
        if (name == "Memo1" || name == "Memo2") continue;
        for (const auto& line : lines(data.script(name)))
            EXPECT_FALSE(test::isGoLine(line)) << name;
    }
}

TEST(ReferenceManifest, CountsAreTheRowsInTheTextsAndTheProductFigures) {
    const std::map<std::string, std::pair<long long, bool>> expected = {
        {"Memo1", {1301, false}},
        {"Memo2", {70, true}},
        {"cmdSKR49", {1002, false}},  // a substitute, whatever its count
        {"cmdF5DATSKR49", {10, true}},
        {"memoHelp", {10, true}},
        {"MemoBLZ1", {0, true}},
        {"cmdD_blz1", {6099, true}},
        {"cmdD_blz2", {6100, true}},
        {"cmdD_blz3", {6065, true}},
        {"MemoDSAFach", {108, false}},
        {"cmdVerbSportArt", {232, false}},
        {"cmdDSAFachverband", {110, false}},
        {"cmdfachverbaende", {262, false}},
        {"cmdSportarten", {888, false}},
        {"cmdFachverbaendeNeu", {1683, false}},
        {"MemoSport2014", {9136, false}},
        {"MemoFDat", {1, true}},
        {"cmdAnlageTyp", {512, false}}};
    const auto data = ReferenceData::builtIn();
    const auto manifest = data.manifest();
    ASSERT_EQ(manifest.size(), expected.size());
    for (const auto& e : manifest) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(expected.contains(e.name));
        EXPECT_EQ(e.shippedRows, expected.at(e.name).first);
        EXPECT_EQ(e.complete, expected.at(e.name).second);
        EXPECT_EQ(e.complete, data.complete(e.name));
        EXPECT_FALSE(e.source.empty());
        EXPECT_FALSE(e.set.empty());
        // Counted independently: a command holds one statement per CR LF line.
        const std::string_view text = data.script(e.name);
        if (e.name.starts_with("cmd") && !text.empty())
            EXPECT_EQ(e.carriedRows, static_cast<long long>(crlfStatements(text).size()));
        else
            EXPECT_EQ(e.carriedRows, ReferenceData::countRows(text));
    }
    auto carried = [&](const std::string& n) {
        return std::find_if(manifest.begin(), manifest.end(),
                            [&](const auto& e) { return e.name == n; })
            ->carriedRows;
    };
    EXPECT_EQ(carried("Memo1"), 2);
    EXPECT_EQ(carried("Memo2"), 70);
    EXPECT_EQ(carried("memoHelp"), 10);
    EXPECT_EQ(carried("MemoDSAFach"), 1);
    EXPECT_EQ(carried("cmdAnlageTyp"), 4);

    // The date of the data itself: the Bundesbank file's validity, the chart's
    // own "Stand"; none for the sets written from the product's documentation.
    for (const auto& e : manifest) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.substitute, e.name == "cmdSKR49");
        EXPECT_FALSE(e.supplied);
        if (e.set == "bank codes")
            EXPECT_EQ(e.date, "2020-04-20");
        else if (e.name == "cmdSKR49")
            EXPECT_EQ(e.date, "2018");
        else
            EXPECT_EQ(e.date, "");
    }
}

TEST(ReferenceManifest, TableShowsEveryScriptAndWhichSetsAreComplete) {
    const std::string table = ReferenceData::builtIn().manifestTable();
    const auto rows = lines(table);
    // Header, 18 scripts, an empty line, the account checks' title and two checks,
    // the empty rest after the last line end.
    ASSERT_EQ(rows.size(), 24u) << table;
    EXPECT_TRUE(rows[0].starts_with("Script"));
    EXPECT_EQ(rows[19], "");
    EXPECT_TRUE(
        rows[21].starts_with("  cmdF5DATSKR49 in cmdSKR49: FAILS, 20 of 20 accounts not in "
                             "the chart (the chart is a substitute): 4001, 4002, 4908,"))
        << rows[21];
    EXPECT_TRUE(rows[22].starts_with("  Memo2 in Memo1: FAILS")) << rows[22];
    for (const auto& row : rows) {
        if (row.starts_with("Memo1 ")) {
            EXPECT_NE(row.find(" NO        \u2014 "), std::string::npos) << row;
        }
        if (row.starts_with("cmdSKR49 ")) {
            EXPECT_NE(row.find(" NO        2018 "), std::string::npos) << row;
            EXPECT_NE(row.find("substitute: not the product's chart"), std::string::npos) << row;
        }
        if (row.starts_with("Memo2 ")) {
            EXPECT_NE(row.find(" yes "), std::string::npos) << row;
        }
        if (row.starts_with("cmdD_blz2 ")) {
            EXPECT_NE(row.find(" 6100 "), std::string::npos) << row;
            EXPECT_NE(row.find("2020-04-20"), std::string::npos) << row;
        }
    }
}

std::string fullChartScript() {
    // 1,301 rows, as many as the product ships; the texts carry what must survive unchanged.
    std::string s = "IF EXISTS (SELECT 1) DROP TABLE F5KontSonstiger\r\nGO\r\n";
    for (int i = 0; i < 1301; ++i)
        s += "INSERT INTO F5KontSonstiger (KONTONR,BEZEICHG) VALUES (" + std::to_string(i) +
             ",' LSB – Saarland')  \r\nGO\r\n";
    return s;
}

TEST(ReferenceDirectory, AFullSuppliedSetReplacesTheCarriedOneAndCountsAsComplete) {
    TempDir dir;
    const std::string full = fullChartScript();
    dir.write("Memo1.sql", full);
    const auto data = ReferenceData::withDirectory(dir.path());
    EXPECT_EQ(data.script("Memo1"), full) << "en dash, leading and trailing blanks and CR LF kept";
    EXPECT_TRUE(data.complete("Memo1"));
    EXPECT_EQ(data.script("Memo2"), ReferenceData::builtIn().script("Memo2"));
    const auto m = data.manifest();
    const auto e =
        std::find_if(m.begin(), m.end(), [](const auto& x) { return x.name == "Memo1"; });
    EXPECT_EQ(e->carriedRows, 1301);
    EXPECT_NE(e->source.find("Memo1.sql"), std::string::npos);
    EXPECT_EQ(e->date.size(), 10u) << e->date;
}

TEST(ReferenceDirectory, APartialSuppliedSetIsNotComplete) {
    TempDir dir;
    dir.write("Memo2.sql", "INSERT INTO F5DatSonstiger VALUES (1)\r\nGO\r\n");
    dir.write("cmdD_blz1.sql", "insert into D_blz values('1')");
    dir.write("cmdD_blz2.sql", "");
    dir.write("cmdD_blz3.sql", "");
    const auto data = ReferenceData::withDirectory(dir.path());
    EXPECT_FALSE(data.complete("Memo2"));
    EXPECT_FALSE(data.complete("cmdD_blz3")) << "a set is complete only as a whole";
    EXPECT_TRUE(data.complete("memoHelp"));
}

TEST(ReferenceDirectory, ACopyOfACarriedSetKeepsItsSourceAndCompleteness) {
    TempDir dir;
    const auto carried = ReferenceData::builtIn();
    for (const char* name : {"cmdD_blz1", "cmdD_blz2", "cmdD_blz3", "cmdSKR49"})
        dir.write(std::string(name) + ".sql", std::string(carried.script(name)));
    const auto data = ReferenceData::withDirectory(dir.path());
    for (const char* name : {"cmdD_blz2", "cmdSKR49"}) {
        SCOPED_TRACE(name);
        const auto m = data.manifest();
        const auto e =
            std::find_if(m.begin(), m.end(), [&](const auto& x) { return x.name == name; });
        EXPECT_EQ(e->source.find("supplied"), std::string::npos) << e->source;
        EXPECT_FALSE(e->supplied);
    }
    EXPECT_TRUE(data.complete("cmdD_blz2")) << "built whole from its source, whatever its count";
    EXPECT_FALSE(data.complete("cmdSKR49")) << "a copy of the substitute is still the substitute";
}

TEST(ReferenceDirectory, RefusesWhatWouldBeMisread) {
    {
        TempDir dir;
        dir.write("Memo01.sql", "x");
        EXPECT_THROW(ReferenceData::withDirectory(dir.path()), std::invalid_argument)
            << "unknown name";
    }
    {
        TempDir dir;
        dir.write("cmdD_blz2.sql", "insert into D_blz values('1')");
        EXPECT_THROW(ReferenceData::withDirectory(dir.path()), std::invalid_argument)
            << "one slice of the bank codes would mix with the carried others";
    }
    for (const std::string& bytes :
         {std::string("D\0E\0L\0", 6), std::string("\xEF\xBB\xBF\xE4"), std::string("\xFF\xFEx")}) {
        TempDir dir;
        dir.write("memoHelp.sql", bytes);
        EXPECT_THROW(ReferenceData::withDirectory(dir.path()), std::runtime_error)
            << "UTF-16 without its mark, no UTF-8 after the mark, odd UTF-16";
    }
    EXPECT_THROW(ReferenceData::withDirectory("/nonexistent/norvan-refdata"), std::runtime_error);
}

TEST(ReferenceScripts, RowsAreCountedByStatementWhereverTheLinesBreak) {
    struct Case {
        const char* what;
        std::string sql;
        long long rows;
    };
    for (const auto& c : {
             Case{"INSERT INTO, any case", "INSERT INTO a VALUES (1)\r\ninsert into a values (2)",
                  2},
             Case{"INSERT without INTO",
                  "Insert tblHelp (FORM) Select FORM='x'\r\nINSERT [dbo].[a] VALUES (1)", 2},
             Case{"one statement over three lines", "INSERT INTO a\r\n  (x)\r\nVALUES (1)", 1},
             Case{"two on one line", "INSERT a VALUES (1); INSERT a VALUES (2)", 2},
             Case{"byte order mark and no-break spaces in front",
                  "\uFEFFINSERT a VALUES (1)\r\n\u00A0\u00A0INSERT a VALUES (2)", 2},
             Case{"the word in texts, names and comments",
                  "INSERT a VALUES ('x\r\nINSERT INTO b'' VALUES')\r\n-- INSERT a\r\n"
                  "/* INSERT a */ SELECT [insert] FROM \"INSERT\"",
                  1},
             Case{"the word where it begins no statement",
                  "SET IDENTITY_INSERT a ON\r\nGRANT SELECT, INSERT ON a TO p\r\n"
                  "CREATE TRIGGER t ON a AFTER INSERT AS SELECT 1\r\n"
                  "CREATE TRIGGER u ON a INSTEAD OF INSERT AS SELECT 1",
                  0},
             Case{"functions",
                  "CREATE FUNCTION f() RETURNS int AS BEGIN RETURN 1 END\r\nGO\r\n"
                  "create or alter function g() returns int as begin return 2 end\r\n"
                  "CREATE TABLE t (x int)",
                  2},
         })
        EXPECT_EQ(ReferenceData::countRows(c.sql), c.rows) << c.what;
}

// The help topics as the product's own tools may save them: ten rows, one of
// them an INSERT without INTO and one over two lines, with umlauts, an en
// dash and the euro sign (all of them in Windows-1252).
std::string helpTopics() {
    std::string s = "DELETE FROM tblHelp\r\n";
    for (int i = 0; i < 8; ++i)
        s += "Insert Into tblHelp (FORM,Bezeichnung) Select FORM='F" + std::to_string(i) +
             "', Bezeichnung='Gebühr – 5 €'\r\n";
    s += "INSERT tblHelp (FORM) Select FORM='Grüße'\r\n";
    s += "Insert Into tblHelp (FORM)\r\n  Select FORM='Straße'";
    return s;
}

std::string utf16Bytes(const std::string& utf8, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : util::utf8ToUtf16(utf8)) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

TEST(ReferenceDirectory, SuppliedScriptsAreReadInTheEncodingsWindowsToolsSave) {
    const std::string text = helpTopics();
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const auto& c : {
             Case{"Windows-1252", util::utf8ToCp1252(text)},
             Case{"UTF-8 with byte order mark", "\xEF\xBB\xBF" + text},
             Case{"UTF-16 LE", utf16Bytes(text, false)},
             Case{"UTF-16 BE", utf16Bytes(text, true)},
             Case{"UTF-8 without mark", text},
         }) {
        TempDir dir;
        dir.write("memoHelp.sql", c.bytes);
        const auto data = ReferenceData::withDirectory(dir.path());
        EXPECT_EQ(data.script("memoHelp"), text) << c.what << ": the mark dropped, UTF-8 sent";
        EXPECT_TRUE(data.complete("memoHelp")) << c.what << ": all ten rows counted";
    }
}

// A load takes a copy, after which the pages of a carried script are given back to the
// system: the text must read the same afterwards, carried or supplied (a supplied text
// lives in memory that must never be given back).
TEST(ReferenceDirectory, ACopyForALoadLeavesTheTextAsItWas) {
    const std::string supplied = helpTopics() + "-- " + std::string(40000, 'x') + "\r\n";
    TempDir dir;
    dir.write("memoHelp.sql", supplied);
    const auto data = ReferenceData::withDirectory(dir.path());
    const auto carried = ReferenceData::builtIn();
    const std::string blz1(carried.script("cmdD_blz1"));
    for (const auto& [d, name, text] :
         {std::tuple{&carried, "cmdD_blz1", blz1}, std::tuple{&carried, "MemoBLZ1", std::string()},
          std::tuple{&data, "memoHelp", supplied}}) {
        EXPECT_EQ(d->scriptCopy(name), text) << name;
        EXPECT_EQ(d->scriptCopy(name), text) << name << ", copied again";
        EXPECT_EQ(d->script(name), text) << name << ", read in place";
    }
}

const AccountCheck& checkOf(const std::vector<AccountCheck>& checks, std::string_view taxKeys) {
    return *std::find_if(checks.begin(), checks.end(),
                         [&](const AccountCheck& c) { return c.taxKeys == taxKeys; });
}

// The accounts the carried SKR 49 tax keys book to.
const std::vector<int> kSkr49TaxAccounts = {4001, 4908, 5001, 5696, 6001, 6476, 7013,
                                            7521, 8141, 8931, 4002, 4909, 5002, 5697,
                                            6002, 6477, 7014, 7522, 8142, 8932};

// A chart in the form of cmdSKR49 with `accounts`, filled up to the product's 1,002 rows.
std::string skr49Chart(std::vector<int> accounts) {
    for (int n = 1; accounts.size() < 1002; ++n) accounts.push_back(n);
    std::string s;
    for (int n : accounts)
        s += "Insert Into F5SKR49 Select BUCHJAHR=2015, KONTONR=" + std::to_string(n) +
             ", BEZEICHG='Konto " + std::to_string(n) + "', ABHABEN=null, STSCHL=-1.00\r\n";
    return s;
}

TEST(ReferenceDirectory, TheProductsSkr49ChartReplacesTheSubstituteAndPassesTheAccountCheck) {
    const auto carried = ReferenceData::builtIn();
    EXPECT_FALSE(carried.complete("cmdSKR49"));
    const AccountCheck substitute = checkOf(carried.accountChecks(), "cmdF5DATSKR49");
    EXPECT_EQ(substitute.chart, "cmdSKR49");
    EXPECT_EQ(substitute.accounts, 20);
    EXPECT_EQ(substitute.missing.size(), 20u) << "none of the accounts is in the substitute";
    EXPECT_FALSE(substitute.passed());

    TempDir dir;
    dir.write("cmdSKR49.sql", skr49Chart(kSkr49TaxAccounts));
    const auto product = ReferenceData::withDirectory(dir.path());
    EXPECT_TRUE(product.complete("cmdSKR49"));
    const AccountCheck matching = checkOf(product.accountChecks(), "cmdF5DATSKR49");
    EXPECT_TRUE(matching.passed());
    EXPECT_EQ(matching.accounts, 20);

    std::vector<int> lacking = kSkr49TaxAccounts;
    std::erase(lacking, 8932);
    dir.write("cmdSKR49.sql", skr49Chart(lacking));
    const AccountCheck one =
        checkOf(ReferenceData::withDirectory(dir.path()).accountChecks(), "cmdF5DATSKR49");
    EXPECT_EQ(one.missing, std::vector<std::string>{"8932"});
}

TEST(ReferenceDirectory, TaxKeyTemplatesAreCheckedAgainstTheChartOfTheirKindOfClub) {
    // Every template holds the accounts the carried tax keys book to, but the
    // template of other clubs lacks 4298.
    const std::vector<int> booked = {4298, 4905, 5198, 5684, 6098, 6374, 7848, 7876, 8148, 8381,
                                     4299, 4906, 5199, 5685, 6099, 6375, 7849, 7877, 8149, 8382};
    std::string memo1;
    for (const std::string& table : kChartTemplates)
        for (int n : booked)
            if (table != "F5KontSonstiger" || n != 4298)
                memo1 += "INSERT INTO [dbo].[" + table +
                         "] (BUCHJAHR,KONTONR,BEZEICHG) VALUES (2010," + std::to_string(n) +
                         ",'Konto')\r\nGO\r\n";
    TempDir dir;
    dir.write("Memo1.sql", memo1);
    const AccountCheck check =
        checkOf(ReferenceData::withDirectory(dir.path()).accountChecks(), "Memo2");
    EXPECT_EQ(check.chart, "Memo1");
    EXPECT_EQ(check.accounts, 20);
    EXPECT_EQ(check.missing, std::vector<std::string>{"4298 in F5KontSonstiger"});
}

TEST(ReferenceData, SkipNotesNameTheSetTheScriptAtFaultAndWhereItCameFrom) {
    const auto carried = ReferenceData::builtIn();
    EXPECT_EQ(carried.skipNote("cmdSKR49"),
              "Reference data set \"SKR 49 chart\" is left out and the rows in place are kept: "
              "cmdSKR49 (carried in the program) is a substitute, not the product's own data; "
              "supply the product's file with --reference-dir.");
    EXPECT_NE(carried.skipNote("Memo1").find("Memo1 (carried in the program) holds 2 of the 1301 "
                                             "rows the product ships"),
              std::string::npos);

    TempDir dir;
    std::string full1, full3;
    for (int i = 0; i < 6099; ++i) full1 += "insert into D_blz values('1')\r\n";
    for (int i = 0; i < 6065; ++i) full3 += "insert into D_blz values('3')\r\n";
    dir.write("cmdD_blz1.sql", full1);
    dir.write("cmdD_blz2.sql", "insert into D_blz values('2')");
    dir.write("cmdD_blz3.sql", full3);
    const auto data = ReferenceData::withDirectory(dir.path());
    const std::string note = data.skipNote("cmdD_blz1");
    EXPECT_EQ(note, data.skipNote("cmdD_blz3")) << "one set, one note";
    EXPECT_NE(note.find("\"bank codes\""), std::string::npos) << note;
    EXPECT_NE(note.find("cmdD_blz2 (supplied file " + (dir.path() / "cmdD_blz2.sql").string() +
                        ") holds 1 of the 6100 rows"),
              std::string::npos)
        << note;
}

TEST(ReferenceData, OnlyTheCarriedBankCodesCarryALoadNote) {
    auto data = ReferenceData::builtIn();
    for (const char* name : {"cmdD_blz1", "cmdD_blz2", "cmdD_blz3"})
        EXPECT_EQ(data.loadNote(name),
                  "The carried bank codes are valid from 2020-04-20; --bank-codes FILE takes the "
                  "current file from the Bundesbank.");
    EXPECT_EQ(data.loadNote("memoHelp"), "");
    data.useBankCodeFile(std::string(NORVAN_SOURCE_DIR) + "/tests/refdata/fixtures/blz_sample.txt");
    EXPECT_EQ(data.loadNote("cmdD_blz1"), "") << "a newer file needs no word";
}

}  // namespace
}  // namespace norvan::refdata
