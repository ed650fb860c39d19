// Dates and texts as SQL Server has them: CONVERT styles, datetime's precision and range,
// DATENAME and DATEFIRST, the date formats dmy and mdy, the code page of varchar and the
// comparisons of the collation.

#include <gtest/gtest.h>

#include "SimFixture.h"

namespace {

using namespace simtest;

// One named batch, and the text expected from its first value.
struct ValueCase {
    const char* name;
    const char* batch;     // its first result's first value is compared
    const char* expected;  // "<NULL>" for NULL
};

class DatesTexts : public Sim, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(DatesTexts, AnswerAsTheServer) {
    EXPECT_EQ(one(GetParam().batch), GetParam().expected);
}

// '20.02.2013 14:05:09.123' is a datetime the server holds exactly (.123 is 37/300 s).
#define D "CAST('20.02.2013 14:05:09.123' AS datetime)"

// Each style writes the exactly held time D. Style 0 pads the hour with a blank, giving '
// 2:05PM'. A shorter varchar cuts the styled text without an error. CAST without a style uses the
// default style, so six characters leave 'Feb 20'. smalldatetime rounds 29.998 s down and drops
// the milliseconds. When reading, 101 takes the month first while 103 and 104 take the day first,
// so '02/03', '03/02' and '03.02' all give 3 February.
const ValueCase kStyles[] = {
    {"Odbc", "SELECT CONVERT(varchar(30), " D ", 120)", "2013-02-20 14:05:09"},
    {"OdbcShort", "SELECT CONVERT(varchar(30), " D ", 20)", "2013-02-20 14:05:09"},
    {"OdbcMilliseconds", "SELECT CONVERT(varchar(30), " D ", 121)", "2013-02-20 14:05:09.123"},
    {"OdbcMillisecondsShort", "SELECT CONVERT(varchar(30), " D ", 21)", "2013-02-20 14:05:09.123"},
    {"Iso8601", "SELECT CONVERT(varchar(30), " D ", 126)", "2013-02-20T14:05:09.123"},
    {"Iso8601WithoutZeroMilliseconds",
     "SELECT CONVERT(varchar(30), CAST('20.02.2013 14:05' AS datetime), 126)",
     "2013-02-20T14:05:00"},
    {"German", "SELECT CONVERT(varchar(30), " D ", 104)", "20.02.2013"},
    {"GermanTwoDigitYear", "SELECT CONVERT(varchar(30), " D ", 4)", "20.02.13"},
    {"IsoDate", "SELECT CONVERT(varchar(30), " D ", 112)", "20130220"},
    {"British", "SELECT CONVERT(varchar(30), " D ", 103)", "20/02/2013"},
    {"Us", "SELECT CONVERT(varchar(30), " D ", 101)", "02/20/2013"},
    {"Time", "SELECT CONVERT(varchar(30), " D ", 108)", "14:05:09"},
    {"MonthAbbreviated",
     "SELECT CONVERT(varchar(30), " D ", 106) + ' / ' + CONVERT(varchar(30), " D ", 7)",
     "20 Feb 2013 / Feb 20, 13"},
    {"DashedDate", "SELECT CONVERT(varchar(30), " D ", 23)", "2013-02-20"},
    {"Default", "SELECT CONVERT(varchar(30), " D ", 0)", "Feb 20 2013  2:05PM"},
    // The styled text is cut to the declared length, without an error.
    {"CutToTheDate", "SELECT CONVERT(varchar(10), " D ", 120)", "2013-02-20"},
    {"CastCut", "SELECT CAST(" D " AS varchar(6))", "Feb 20"},
    {"DateType", "SELECT CONVERT(varchar(10), CAST('20.02.2013' AS date), 104)", "20.02.2013"},
    {"SmallDateTimeMilliseconds",
     "SELECT CONVERT(varchar(30), CAST('20.02.2013 14:05:29.998' AS smalldatetime), 121)",
     "2013-02-20 14:05:00.000"},
    // Reading: the ISO styles are year, month, day under the session's day-first order.
    {"ReadOdbc", "SELECT CONVERT(datetime, '2013-02-20 10:00:00', 120)", "2013-02-20 10:00:00.000"},
    {"ReadOdbcMilliseconds", "SELECT CONVERT(datetime, '2013-02-20 10:00:00.500', 121)",
     "2013-02-20 10:00:00.500"},
    {"ReadIso8601", "SELECT CONVERT(datetime, '2013-02-20T10:00:00', 126)",
     "2013-02-20 10:00:00.000"},
    {"ReadGerman", "SELECT CONVERT(datetime, '03.02.2013', 104)", "2013-02-03 00:00:00.000"},
    {"ReadIsoDate", "SELECT CONVERT(datetime, '20130203', 112)", "2013-02-03 00:00:00.000"},
    {"ReadUs", "SELECT CONVERT(datetime, '02/03/2013', 101)", "2013-02-03 00:00:00.000"},
    {"ReadBritish", "SELECT CONVERT(datetime, '03/02/2013', 103)", "2013-02-03 00:00:00.000"},
};
// The lambda names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(Styles, DatesTexts, ::testing::ValuesIn(kStyles),
                         [](const auto& p) { return std::string(p.param.name); });

// Times round to the nearest 1/300 s, written with three digits. So .991 becomes .990, .992 and
// .994 become .993, .995 and .998 become .997, and .999 moves up to the next second, here the next
// day. Adding 2 ms lands on .003. ISDATE gives 1, 0 and 0: 1700 is before datetime's 1753, and 31
// February does not exist. The date type reaches back to year 1, so 1800 * 100 + 31 = 180031.
const ValueCase kPrecisionAndRange[] = {
    // datetime keeps 1/300 s (the documented rounding table).
    {"Round990", "SELECT CAST('01.01.1998 23:59:59.991' AS datetime)", "1998-01-01 23:59:59.990"},
    {"Round993", "SELECT CAST('01.01.1998 23:59:59.992' AS datetime)", "1998-01-01 23:59:59.993"},
    {"Round993Up", "SELECT CAST('01.01.1998 23:59:59.994' AS datetime)", "1998-01-01 23:59:59.993"},
    {"Round997", "SELECT CAST('01.01.1998 23:59:59.995' AS datetime)", "1998-01-01 23:59:59.997"},
    {"Round997Down", "SELECT CAST('01.01.1998 23:59:59.998' AS datetime)",
     "1998-01-01 23:59:59.997"},
    {"RoundToNextDay", "SELECT CAST('01.01.1998 23:59:59.999' AS datetime)",
     "1998-01-02 00:00:00.000"},
    {"AddedMilliseconds", "SELECT DATEADD(ms, 2, CAST('01.01.1998' AS datetime))",
     "1998-01-01 00:00:00.003"},
    {"FirstDateTime", "SELECT CAST('01.01.1753' AS datetime)", "1753-01-01 00:00:00.000"},
    {"LastDateTime", "SELECT CAST('31.12.9999 23:59:59.997' AS datetime)",
     "9999-12-31 23:59:59.997"},
    {"FirstDate", "SELECT CAST('01.01.0001' AS date)", "0001-01-01"},
    {"DateBefore1900", "SELECT YEAR(CAST('31.12.1800' AS date)) * 100 + DAY('31.12.1800')",
     "180031"},
    {"IsDateWithinDateTime",
     "SELECT CAST(ISDATE('20.02.2013') AS varchar) + CAST(ISDATE("
     "'01.01.1700') AS varchar) + CAST(ISDATE('31.02.2013') AS varchar)",
     "100"},
    // smalldatetime: minutes, 29.998 s down and 29.999 s up.
    {"SmallDown", "SELECT CAST('20.02.2013 14:05:29.998' AS smalldatetime)",
     "2013-02-20 14:05:00.000"},
    {"SmallUp", "SELECT CAST('20.02.2013 14:05:29.999' AS smalldatetime)",
     "2013-02-20 14:06:00.000"},
    {"LastSmallDateTime", "SELECT CAST('06.06.2079 23:59' AS smalldatetime)",
     "2079-06-06 23:59:00.000"},
};
INSTANTIATE_TEST_SUITE_P(PrecisionAndRange, DatesTexts, ::testing::ValuesIn(kPrecisionAndRange),
                         [](const auto& p) { return std::string(p.param.name); });

// Names are English. With DATEFIRST 1, weeks run Monday to Sunday, so Saturday the 5th and Sunday
// the 6th share week 1 and Monday the 7th opens week 2, giving 112. DATEDIFF counts the Sundays
// crossed: one from Saturday to Sunday and none from Sunday to Monday, giving 10.
const ValueCase kNamesAndWeeks[] = {
    {"MonthName", "SELECT DATENAME(month, '20.02.2013')", "February"},
    {"DayName", "SELECT DATENAME(weekday, '20.02.2013')", "Wednesday"},
    {"SundayName", "SELECT DATENAME(dw, '17.02.2013')", "Sunday"},
    {"YearAsText", "SELECT DATENAME(yy, '20.02.2013') + '/' + DATENAME(dd, '20.02.2013')",
     "2013/20"},
    {"DefaultFirstDay", "SELECT @@DATEFIRST", "7"},
    // 1999-01-01 was a Friday: 6th day from Sunday, 3rd from Wednesday.
    {"WeekdayFromSunday", "SELECT DATEPART(dw, '01.01.1999')", "6"},
    {"WeekdayFromWednesday", "SET DATEFIRST 3\nSELECT DATEPART(dw, '01.01.1999')", "3"},
    {"FirstDaySet", "SET DATEFIRST 1\nSELECT @@DATEFIRST", "1"},
    // 2013-01-05 was a Saturday: Sunday the 6th opens week 2, unless weeks start on Monday.
    {"WeekFromSunday",
     "SELECT CAST(DATEPART(wk, '05.01.2013') AS varchar) + CAST(DATEPART(wk, '06.01.2013') AS "
     "varchar) + CAST(DATEPART(wk, '07.01.2013') AS varchar)",
     "122"},
    {"WeekFromMonday",
     "SET DATEFIRST 1\nSELECT CAST(DATEPART(wk, '05.01.2013') AS varchar) + CAST(DATEPART(wk, "
     "'06.01.2013') AS varchar) + CAST(DATEPART(wk, '07.01.2013') AS varchar)",
     "112"},
    // DATEDIFF counts Sundays whatever the first day.
    {"WeeksCountSundays",
     "SET DATEFIRST 1\nSELECT CAST(DATEDIFF(wk, '05.01.2013', '06.01.2013') AS varchar) + "
     "CAST(DATEDIFF(wk, '06.01.2013', '07.01.2013') AS varchar)",
     "10"},
};
INSTANTIATE_TEST_SUITE_P(NamesAndWeeks, DatesTexts, ::testing::ValuesIn(kNamesAndWeeks),
                         [](const auto& p) { return std::string(p.param.name); });

const ValueCase kCodePageAndCollation[] = {
    {"GermanLettersStay", "SELECT CAST(N'Straße € äöü ÄÖÜ' AS varchar(30))", "Straße € äöü ÄÖÜ"},
    {"UnicodeLiteralKeeps", "SELECT N'中'", "中"},
    {"VarcharLiteralLoses", "SELECT '中'", "?"},
    {"VarcharCastLoses", "SELECT CAST(N'中文' AS varchar(10))", "??"},
    {"BeyondTheBmpIsTwoMarks", "SELECT CAST(N'😀' AS varchar(10))", "??"},
    {"NvarcharKeeps", "SELECT CAST(N'Łódź' AS nvarchar(10))", "Łódź"},
    {"StoredThroughTheCodePage",
     "CREATE TABLE T (v varchar(10), n nvarchar(10))\nINSERT INTO T VALUES (N'中', N'中')\n"
     "SELECT v + n FROM T",
     "?中"},
    // CHAR and ASCII count in the code page, NCHAR in Unicode.
    {"CharInTheCodePage", "SELECT CHAR(128) + CHAR(228) + NCHAR(8364)", "€ä€"},
    {"AsciiInTheCodePage",
     "SELECT CAST(ASCII('ä') AS varchar) + ' ' + CAST(ASCII(N'€') AS varchar) + ' ' + "
     "CAST(ASCII(N'中') AS varchar)",
     "228 128 63"},
    {"SharpSEqualsDoubleS", "SELECT CASE WHEN 'Straße' = 'STRASSE' THEN 1 ELSE 0 END", "1"},
    {"AeLigatureEqualsAe", "SELECT CASE WHEN 'æ' = 'AE' THEN 1 ELSE 0 END", "1"},
    {"AccentsCount", "SELECT CASE WHEN 'ä' = 'a' THEN 1 ELSE 0 END", "0"},
    {"CaseIgnored", "SELECT CASE WHEN 'müller' = 'MÜLLER  ' THEN 1 ELSE 0 END", "1"},
    {"ExtendedLatinCaseIgnored", "SELECT CASE WHEN N'łódź' = N'ŁÓDŹ' THEN 1 ELSE 0 END", "1"},
    {"DistinctFollowsTheCollation",
     "SELECT COUNT(*) FROM (SELECT DISTINCT x FROM (SELECT 'Straße' AS x UNION ALL SELECT "
     "'STRASSE' UNION ALL SELECT 'strasse') a) b",
     "1"},
    {"GroupingFollowsTheCollation",
     "SELECT COUNT(*) FROM (SELECT x FROM (SELECT 'Straße' AS x UNION ALL SELECT 'Strasse') a "
     "GROUP BY x) b",
     "1"},
    {"DefaultCollationClause",
     "SELECT COUNT(*) FROM Adresse WHERE Name COLLATE Latin1_General_CI_AS = 'MEIER' AND Ort = "
     "'berlin' COLLATE DATABASE_DEFAULT",
     "1"},
};
INSTANTIATE_TEST_SUITE_P(CodePageAndCollation, DatesTexts,
                         ::testing::ValuesIn(kCodePageAndCollation),
                         [](const auto& p) { return std::string(p.param.name); });

// A text read under each date format the simulator takes: the date it names (style 112), or
// the server's error number (242 for datetime and smalldatetime, 241 for date and datetime2).
struct DateFormatCase {
    const char* name;
    const char* cast;  // "'text' AS type"
    // The expected answer under dmy: the date as yyyymmdd, or the error number as text.
    const char* dmy;
    const char* mdy;
};

class DateFormats : public Sim, public ::testing::WithParamInterface<DateFormatCase> {
  protected:
    // SET DATEFORMAT and the read run in one batch, so each call sets its own format and the order
    // of calls does not matter. On Error it returns the first diagnostic's native error, so dates
    // and failures compare as strings.
    std::string readIn(const std::string& format) {
        try {
            return one("SET DATEFORMAT " + format + "\nSELECT CONVERT(char(8), CAST(" +
                       GetParam().cast + "), 112)");
        } catch (const Error& e) {
            return std::to_string(e.diagnostics().at(0).nativeError);
        }
    }
};

TEST_P(DateFormats, ReadTheTextAsTheServer) {
    EXPECT_EQ(readIn("dmy"), GetParam().dmy);
    EXPECT_EQ(readIn("mdy"), GetParam().mdy);
}

// '03.02.2013' gives 3 February under dmy and 2 March under mdy. Under dmy, datetime reads
// '2013-02-20' as year, day, month, so month 20 fails with 242, while '2013-03-02' gives 3
// February. date and datetime2 read that form as year, month, day under both formats. A T, or no
// separators at all, makes the text independent of the format.
const DateFormatCase kDateFormats[] = {
    {"DottedDayFirst", "'20.02.2013' AS datetime", "20130220", "242"},
    {"DottedEither", "'03.02.2013 10:30' AS datetime", "20130203", "20130302"},
    {"SlashedMonthFirst", "'02/20/2013' AS datetime", "242", "20130220"},
    {"DashedMonthFirst", "'02-20-2013' AS smalldatetime", "242", "20130220"},
    {"TwoDigitYear", "'02/20/13' AS datetime", "242", "20130220"},
    // datetime and smalldatetime read YYYY-MM-DD year, day, month under dmy.
    {"DashedYearFirst", "'2013-02-20' AS datetime", "242", "20130220"},
    {"DashedYearFirstEither", "'2013-03-02' AS smalldatetime", "20130203", "20130302"},
    {"Iso8601", "'2013-02-20T10:00:00' AS datetime", "20130220", "20130220"},
    {"Unseparated", "'20130220' AS datetime", "20130220", "20130220"},
    {"DashedYearFirstDate", "'2013-02-20' AS date", "20130220", "20130220"},
    {"DashedYearFirstDateTime2", "'2013-02-20 10:00' AS datetime2", "20130220", "20130220"},
    {"SlashedDate", "'02/20/2013' AS date", "241", "20130220"},
    {"DottedDateTime2", "'20.02.2013' AS datetime2", "20130220", "241"},
};
INSTANTIATE_TEST_SUITE_P(Texts, DateFormats, ::testing::ValuesIn(kDateFormats),
                         [](const auto& p) { return std::string(p.param.name); });

// Month first, every reading without a style of its own follows the session; styles and the
// texts dates are written as do not.
const ValueCase kMonthFirst[] = {
    {"IsDate",
     "SET DATEFORMAT mdy\nSELECT CAST(ISDATE('02/20/2013') AS varchar) + CAST(ISDATE("
     "'20.02.2013') AS varchar)",
     "10"},
    {"Assignment",
     "SET DATEFORMAT mdy\nDECLARE @d datetime\nSET @d = '02/20/2013'\nSELECT CONVERT(char(8), "
     "@d, 112)",
     "20130220"},
    {"Comparison",
     "SET DATEFORMAT mdy\nSELECT CASE WHEN CAST('20130220' AS datetime) = '02/20/2013' THEN 1 "
     "ELSE 0 END",
     "1"},
    {"DefaultStyleFollows",
     "SET DATEFORMAT mdy\nSELECT CONVERT(char(8), CONVERT(datetime, '02/03/2013', 0), 112)",
     "20130203"},
    {"DefaultStyleDayFirst", "SELECT CONVERT(char(8), CONVERT(datetime, '02/03/2013', 100), 112)",
     "20130302"},
    {"StylesKeepTheirOrder",
     "SET DATEFORMAT mdy\nSELECT CONVERT(char(8), CONVERT(datetime, '03/02/2013', 103), 112) + "
     "CONVERT(char(8), CONVERT(datetime, '03.02.2013', 104), 112)",
     "2013020320130203"},
    {"WrittenAsBefore",
     "SET DATEFORMAT mdy\nSELECT CONVERT(varchar(10), CAST('20130220' AS datetime), 104) + ' ' + "
     "CAST(CAST('20130220' AS date) AS varchar(10)) + ' ' + CONVERT(varchar(10), "
     "CAST('20130220' AS datetime), 101)",
     "20.02.2013 2013-02-20 02/20/2013"},
    {"BackToDayFirst",
     "SET DATEFORMAT mdy\nSET DATEFORMAT dmy\nSELECT CONVERT(char(8), CAST('03.02.2013' AS "
     "datetime), 112)",
     "20130203"},
};
// Under mdy, a text read without a style follows the session, and so does style 0, which reads
// '02/03/2013' as 3 February. Without SET DATEFORMAT, style 100 follows the day-first default and
// gives 2 March. Styles 103 and 104 keep the day first, and output styles are unchanged.
INSTANTIATE_TEST_SUITE_P(MonthFirst, DatesTexts, ::testing::ValuesIn(kMonthFirst),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Sim, DateFormatIsTheSessions) {
    const std::string login = "Provider=SQLOLEDB.1;Initial Catalog=Norvan001;Data Source=x;";
    const std::string read = "SELECT CONVERT(char(8), CAST('02/03/2013' AS datetime), 112)";
    // Takes the first value of the first row, with '<NULL>' for NULL, in the same form one()
    // compares.
    const auto value = [](const Rows& r) { return r.rows.at(0).at(0).value_or("<NULL>"); };
    // Two connections to the same server, each opening its own session.
    auto us = server.connect();
    auto other = server.connect();
    us->open(login);
    other->open(login);
    us->execute("SET DATEFORMAT mdy");
    // It holds for the session's later batches, and for no other session.
    EXPECT_EQ(value(us->query(read)), "20130203");
    EXPECT_EQ(value(other->query(read)), "20130302");
    // one() also reads day first; the mdy setting on us does not reach it.
    EXPECT_EQ(one(read), "20130302");
    // A connection opened again is a new session, with the default format.
    us->close();
    us->open(login);
    EXPECT_EQ(value(us->query(read)), "20130302");
}

TEST_F(Sim, AUniqueKeyTakesSharpSAndDoubleSAsOne) {
    // Under the collation, 'HAUPTSTRASSE' equals 'Hauptstraße', so the key rejects it; the message
    // quotes the value being inserted.
    x("CREATE TABLE Strasse (Name varchar(20) NOT NULL CONSTRAINT PK_Strasse PRIMARY KEY)\n"
      "INSERT INTO Strasse VALUES ('Hauptstraße')");
    EXPECT_EQ(error("INSERT INTO Strasse VALUES ('HAUPTSTRASSE')"),
              "Violation of PRIMARY KEY constraint 'PK_Strasse'. Cannot insert duplicate key in "
              "object 'dbo.Strasse'. The duplicate key value is (HAUPTSTRASSE).\nThe statement has "
              "been terminated.");
}

struct ErrorCase {
    const char* name;
    const char* statement;
    const char* message;
};

class DateTextErrors : public Sim, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DateTextErrors, CarryTheServersMessage) {
    // Each statement must fail with exactly this text, the terminating line included where there
    // is one.
    EXPECT_EQ(error(GetParam().statement), GetParam().message);
}

// Adjacent string literals join at compile time, so type must itself be a string literal.
#define OUT_OF_RANGE(type)                             \
    "The conversion of a varchar data type to a " type \
    " data type resulted in an out-of-range "          \
    "value."
#define NOT_A_DATE "Conversion failed when converting date and/or time from character string."

// Well-formed but impossible dates fail differently by type: datetime reports out of range, while
// date reports a failed conversion. .999 rounds past 9999-12-31, so it is out of range too. Style
// 99 does not exist, while 109 does but is not modelled. The unsupported messages quote the text
// that was not taken. Only dmy and mdy are taken, and DATEFIRST 0 lies outside its range.
const ErrorCase kErrors[] = {
    {"Before1753", "SELECT CAST('31.12.1752' AS datetime)", OUT_OF_RANGE("datetime")},
    {"ImpossibleDay", "SELECT CAST('31.02.2025' AS datetime)", OUT_OF_RANGE("datetime")},
    {"ImpossibleHour", "SELECT CAST('20.02.2013 24:00' AS datetime)", OUT_OF_RANGE("datetime")},
    {"RoundedPastTheEnd", "SELECT CAST('31.12.9999 23:59:59.999' AS datetime)",
     OUT_OF_RANGE("datetime")},
    {"ImpossibleDayAsDate", "SELECT CAST('31.02.2025' AS date)", NOT_A_DATE},
    {"FourFractionDigits", "SELECT CAST('20.02.2013 10:00:00.1234' AS datetime)", NOT_A_DATE},
    {"NotADate", "SELECT CAST('gestern' AS datetime)", NOT_A_DATE},
    {"AfterSmallDateTime", "SELECT CAST('07.06.2079' AS smalldatetime)",
     OUT_OF_RANGE("smalldatetime")},
    {"BeforeSmallDateTime", "SELECT CAST('31.12.1899' AS smalldatetime)",
     OUT_OF_RANGE("smalldatetime")},
    {"DateBeforeDateTime", "SELECT CAST(CAST('01.01.1600' AS date) AS datetime)",
     "The conversion of a date data type to a datetime data type resulted in an out-of-range "
     "value."},
    {"NoSuchStyle", "SELECT CONVERT(varchar(30), GETDATE(), 99)",
     "99 is not a valid style number when converting from datetime to a character string."},
    {"UnmodelledStyle", "SELECT CONVERT(varchar(30), GETDATE(), 109)",
     "Simulated server: unsupported function: CONVERT style 109 (not modelled)"},
    // Day first and month first only (ymd and SET LANGUAGE: ErrorsTest).
    {"YearDayMonth", "SET DATEFORMAT ydm",
     "Simulated server: unsupported statement: DATEFORMAT ydm"},
    {"MonthYearDay", "SET DATEFORMAT myd",
     "Simulated server: unsupported statement: DATEFORMAT myd"},
    {"DayYearMonth", "SET DATEFORMAT dym",
     "Simulated server: unsupported statement: DATEFORMAT dym"},
    {"FirstDayOutOfRange", "SET DATEFIRST 0",
     "Simulated server: unsupported statement: DATEFIRST 0"},
    // Windows maps some characters to a similar one of the code page; that table is not kept.
    {"BestFitCharacter", "SELECT 'Łódź'",
     "Simulated server: unsupported character U+0141 in a non-Unicode text (the server's "
     "best-fit mapping to code page 1252 is not modelled)"},
    {"CaseSensitiveDatabase", "CREATE DATABASE Anders COLLATE Latin1_General_CS_AS",
     "Simulated server: unsupported statement: Latin1_General_CS_AS"},
    {"SqlCollationColumn", "CREATE TABLE T (x varchar(5) COLLATE SQL_Latin1_General_CP1_CI_AS)",
     "Simulated server: unsupported statement: SQL_Latin1_General_CP1_CI_AS)"},
    {"CollationClause", "SELECT Name FROM Adresse WHERE Name = 'meier' COLLATE Latin1_General_BIN",
     "Simulated server: unsupported statement: Latin1_General_BIN"},
};
INSTANTIATE_TEST_SUITE_P(Messages, DateTextErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
