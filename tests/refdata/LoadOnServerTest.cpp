#include <gtest/gtest.h>

#include "ScriptText.h"
#include "refdata/ReferenceData.h"
#include "sim/Server.h"

namespace norvan::refdata {
namespace {

// Every carried script, sent the way the stages send it (the two template
// memos batch by batch at their GO lines, every other script as one batch),
// loads into tables of the product's layout on the simulated server, and the
// tables then hold as many rows as the manifest says the program carries.
class LoadOnServer : public ::testing::Test {
  protected:
    void SetUp() override {
        server.runScript("CREATE DATABASE Norvan001\nGO\n");
        // One connection for the whole test, as the update run has one per
        // database: IDENTITY_INSERT set in one batch holds for the next.
        connection = server.connect();
        connection->open("Provider=SQLOLEDB.1;Initial Catalog=Norvan001");
    }

    void exec(std::string_view sql) { connection->execute(std::string(sql)); }

    long long count(const std::string& table) {
        return std::stoll(connection->query("SELECT COUNT(*) AS n FROM " + table).text(0, "n"));
    }

    long long carried(const std::string& name) {
        for (const auto& e : data.manifest())
            if (e.name == name) return e.carriedRows;
        return -1;
    }

    // The GO-script run: each batch is sent on its GO line, failures are
    // collected (the runner reports them and goes on), text after the last GO stays unsent.
    std::vector<std::string> runGoScript(const std::string& name) {
        std::vector<std::string> failures;
        for (const auto& batch : test::goBatches(data.script(name)).sent) {
            try {
                exec(batch);
            } catch (const std::exception& e) {
                failures.push_back(e.what());
            }
        }
        return failures;
    }

    // The CREATE TABLE batch of the first template of a memo, for another table name.
    std::string createLike(const std::string& memo, const std::string& from, const std::string& to,
                           const std::string& extraColumns = "") {
        std::string create = test::goBatches(data.script(memo)).sent.at(1);
        for (auto p = create.find(from); p != std::string::npos;
             p = create.find(from, p + to.size()))
            create.replace(p, from.size(), to);
        create.insert(create.find("\tCONSTRAINT"), extraColumns);
        return create;
    }

    sim::Server server;
    std::unique_ptr<db::Connection> connection;
    ReferenceData data = ReferenceData::builtIn();
};

TEST_F(LoadOnServer, TemplateMemosDropRecreateAndFillTheFourteenTemplates) {
    // The second pass, on a new connection as every pass has, finds every template in place.
    // (The memo's last OFF line is never sent: IDENTITY_INSERT stays ON for the last template
    // until the connection closes, so a second run on the same connection would fail.)
    for (int run = 0; run < 2; ++run) {
        connection->open("Provider=SQLOLEDB.1;Initial Catalog=Norvan001");
        EXPECT_EQ(runGoScript("Memo1"), std::vector<std::string>{});
        EXPECT_EQ(runGoScript("Memo2"), std::vector<std::string>{});
    }
    EXPECT_EQ(count("F5KontKulturverein"), carried("Memo1"));
    EXPECT_EQ(count("F5KontSonstiger"), 0);
    for (const char* t :
         {"F5DatKulturUndSportverein", "F5DatKulturverein", "F5DatMitBezahltenSport",
          "F5DatMonosportverein", "F5DatSonstiger", "F5DatSportvereinMitAnlagevermogen",
          "F5DatSportvereinOhneAnlagevermogen"}) {
        EXPECT_EQ(count(t), 10) << t;
        EXPECT_EQ(connection->query(std::string("SELECT MAX(LfdNr) AS m FROM ") + t).text(0, "m"),
                  "10");
    }
}

TEST_F(LoadOnServer, Skr49ChartAndTaxKeysFillTheirTablesByPosition) {
    exec(createLike("Memo1", "F5KontKulturverein", "F5SKR49",
                    "\t[KoSt] [int] NULL,\n\t[DatevAuto] [char] (1) NULL,\n"));
    exec(createLike("Memo2", "F5DatKulturUndSportverein", "F5DatSKR49"));
    exec(data.script("cmdSKR49"));
    exec(data.script("cmdF5DATSKR49"));
    EXPECT_EQ(count("F5SKR49"), carried("cmdSKR49"));
    EXPECT_EQ(count("F5DatSKR49"), 10);
    const auto row = connection->query(
        "SELECT KTOART, START, STSCHL, KENNZUSTV, KoSt FROM F5SKR49 "
        "WHERE KONTONR=8030");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row.text(0, "KTOART"), "Sachkonto");
    EXPECT_EQ(row.text(0, "START"), "MehrwertSteuer");
    EXPECT_EQ(row.text(0, "STSCHL"), "19");
    EXPECT_EQ(row.text(0, "KENNZUSTV"), "81");
    EXPECT_EQ(row.text(0, "KoSt"), "");
}

TEST_F(LoadOnServer, BankCodesFillDblzInFileOrder) {
    exec(
        "CREATE TABLE D_blz (BLZ varchar(8) NOT NULL, LfdNr int NULL, BANK varchar(27) NULL, "
        "ORT varchar(35) NULL, Merkmal int NULL, Bezeichnung varchar(58) NULL, PAN varchar(5) "
        "NULL, "
        "PLZ varchar(5) NULL, BIC varchar(11) NULL, Pr_Ziff varchar(2) NULL, Datensatznummer "
        "varchar(6) "
        "NULL, AendKz varchar(1) NULL, BLZ_Loe varchar(1) NULL, NACHFOLGE_BLZ varchar(8) NULL, "
        "ID int IDENTITY(1,1) NOT NULL)");
    long long total = 0;
    for (const char* name : {"cmdD_blz1", "cmdD_blz2", "cmdD_blz3"}) {
        exec(data.script(name));
        total += carried(name);
    }
    EXPECT_EQ(count("D_blz"), total);
    const auto first = connection->query("SELECT BLZ, Bezeichnung, BIC FROM D_blz WHERE ID=1");
    EXPECT_EQ(first.text(0, "BLZ"), "10000000");
    EXPECT_EQ(first.text(0, "BIC"), "MARKDEF1100");
    EXPECT_EQ(count("D_blz WHERE BIC IS NULL"), 0) << "no BIC is '' rather than NULL";
    EXPECT_GT(count("D_blz WHERE BIC=''"), 0);
}

TEST_F(LoadOnServer, HelpSportsAndDepreciationScriptsLoad) {
    // RadDat as text here: how the server reads '20.02.2013' depends on the login's language.
    exec(
        "CREATE TABLE tblHelp (ID int IDENTITY(1,1) NOT NULL, PARENTID int NULL, FORM varchar(50) "
        "NOT "
        "NULL, CID varchar(50) NOT NULL, Bezeichnung varchar(100) NULL, Memo text NULL, Notes text "
        "NULL, "
        "Benutzer varchar(50) NULL, RadDat varchar(10) NULL, Gruppe varchar(50) NULL, PROGRAM "
        "varchar(10) "
        "NOT NULL)");
    exec("CREATE TABLE DSAFachverband (Nr varchar(3) NOT NULL, Bezeichnung varchar(200) NULL)");
    exec(
        "CREATE TABLE VerbSportArt (Nummer varchar(3) NOT NULL, Sportart varchar(120) NULL, "
        "Kennung "
        "varchar(50) NULL, LfdNr int NULL)");
    exec(
        "CREATE TABLE fachverbaende (KZ varchar(50) NOT NULL, NUMMER varchar(10) NOT NULL, "
        "FACHVERBAN "
        "varchar(100) NULL, Kn varchar(10) NULL, LfdNr int NOT NULL)");
    exec(
        "CREATE TABLE Sportarten (KZ varchar(50) NOT NULL, NUMMER varchar(10) NOT NULL, SPORTART "
        "varchar(100) NULL, VerbandNr varchar(10) NULL, LfdNr int IDENTITY(1,1) NOT NULL)");
    exec(
        "CREATE TABLE AnlageTabelle (Name varchar(240) NOT NULL PRIMARY KEY, Nutzungsdauer int NOT "
        "NULL, "
        "Fundstelle varchar(20) NOT NULL)");
    const std::vector<std::pair<std::string, std::string>> loads = {
        {"memoHelp", "tblHelp"},
        {"MemoDSAFach", "DSAFachverband"},
        {"cmdVerbSportArt", "VerbSportArt"},
        {"cmdFachverbaendeNeu", "fachverbaende"},
        {"cmdSportarten", "Sportarten"},
        {"cmdAnlageTyp", "AnlageTabelle"}};
    for (const auto& [script, table] : loads) {
        SCOPED_TRACE(script);
        exec("DELETE FROM " + table);
        exec(data.script(script));
        EXPECT_EQ(count(table), carried(script));
    }
    exec(data.script("memoHelp"));
    EXPECT_EQ(count("tblHelp"), 10) << "the reload replaces the ten rows";
    EXPECT_EQ(count("fachverbaende WHERE KZ='LSB Thüringen' AND Kn=' ' AND LfdNr=3429"), 1);
    EXPECT_EQ(count("AnlageTabelle WHERE Name='GwG bis 410,- €' AND Nutzungsdauer=1"), 1);
}

}  // namespace
}  // namespace norvan::refdata
