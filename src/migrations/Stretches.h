#pragma once
// The stretches of the catalogue, in the order the stages run them. One source
// per stretch under base/ and followup/.

#include "migrations/Stage.h"

namespace norvan::migrations::base {
void clubSettings(Stage& s);    ///< club settings, address columns and address functions
void taxKeys(Stage& s);         ///< tax keys, income-statement keys and cost-centre budgets
void chartTemplates(Stage& s);  ///< chart-of-accounts templates and bookkeeping clean-ups
void documentPaths(Stage& s);   ///< document paths, appointments, state federations, invoice lines
void feeProtocol(Stage& s);     ///< fee protocol, bank account and help tables
void sepaTransfer(Stage& s);    ///< SEPA transfer and online-banking tables
void sportsStatistics(Stage& s);  ///< sports-statistics tables
void sepaMandates(Stage& s);      ///< SEPA mandate tables and closing steps
}  // namespace norvan::migrations::base

namespace norvan::migrations::followup {
void sportsKeys(Stage& s);       ///< sports keys, due-date function and text widths
void fixedAssets(Stage& s);      ///< fixed assets, letter settings, booking protocol tables
void userRights(Stage& s);       ///< user rights table
void incomeKeysSkr49(Stage& s);  ///< income-statement keys for the SKR 49 chart
void skr49Chart(Stage& s);       ///< SKR 49 chart tables, loads of sports and bank reference data
void signedAmounts(
    Stage& s);  ///< signed amounts, dispatch kinds, statement assignments, sports clean-ups
void statementIndexes(
    Stage& s);  ///< statement indexes, document numbers, settings, club master data
void birthdayFunction(
    Stage& s);  ///< birthday function, income-statement lines to all tenants, debit logs
void invoiceTextWidths(Stage& s);  ///< invoice text widths, temporary databases, the last columns
}  // namespace norvan::migrations::followup
