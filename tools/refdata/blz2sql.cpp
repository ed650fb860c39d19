// Converts the Deutsche Bundesbank's bank sort code file into the three
// bank-code load scripts of data/refdata (cmdD_blz1.sql to cmdD_blz3.sql).
//
//   norvan-blz2sql BLZFILE OUTDIR
//
// BLZFILE is the official fixed-width file (ISO-8859-1), as Debian's
// libktoblzcheck1v5 installs it under /usr/share/ktoblzcheck/blz_YYYYMMDD.txt.
// The same conversion runs inside the program for --bank-codes FILE.
//
// The carried scripts have always begun with the Bundesbank's own record
// under the full name "Bundesbank test"; the converter keeps that one row as
// shipped (only when the file's first record is that same record) so the
// carried first statement stays what the stages have always sent.

#include <fstream>
#include <iostream>

#include "refdata/BankCodeFile.h"

namespace {

void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace norvan::refdata;
    if (argc != 3) {
        std::cerr << "usage: norvan-blz2sql BLZFILE OUTDIR\n";
        return 2;
    }
    try {
        auto records = readBankCodeFile(argv[1]);
        BankCodeRecord& first = records.front();
        if (first.blz == "10000000" && first.datensatznummer == "011380" &&
            first.bezeichnung == "Bundesbank")
            first.bezeichnung = "Bundesbank test";
        const auto scripts = bankCodeScripts(records);
        const std::filesystem::path dir = argv[2];
        for (int k = 0; k < 3; ++k)
            write(dir / ("cmdD_blz" + std::to_string(k + 1) + ".sql"), scripts[k]);
        std::cout << records.size() << " records, date " << bankCodeFileDate(argv[1]) << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "norvan-blz2sql: " << e.what() << '\n';
        return 1;
    }
}
