#pragma once
// Shared fixture of the simulator tests: a server with three databases and a
// small address table in Norvan001.

#include <gtest/gtest.h>

#include <string>

#include "sim/Server.h"

namespace simtest {

using norvan::db::Error;
using norvan::db::fullMessage;
using norvan::db::Rows;
using norvan::sim::Server;

class Sim : public ::testing::Test {
  protected:
    Server server;

    void SetUp() override {
        server.runScript(
            "CREATE DATABASE Norvan\nGO\nCREATE DATABASE Norvan001\nGO\nCREATE DATABASE "
            "NorvanTMP01\nGO\n"
            "USE Norvan001\nGO\n"
            "CREATE TABLE [dbo].[Adresse] (\n"
            "  [AdrNr] [int] NOT NULL,\n"
            "  [Name] [varchar] (40) NULL,\n"
            "  [Ort] varchar(30) NULL,\n"
            "  [Betrag] decimal(10,2) NULL,\n"
            "  CONSTRAINT [PK_Adresse] PRIMARY KEY CLUSTERED ([AdrNr] ASC) WITH (IGNORE_DUP_KEY = "
            "OFF) ON [PRIMARY],\n"
            ") ON [PRIMARY]\nGO\n"
            "INSERT INTO Adresse (AdrNr, Name, Ort, Betrag) VALUES (1, 'Meier', 'Berlin', 10.5)\n"
            "INSERT INTO Adresse (AdrNr, Name, Ort, Betrag) VALUES (2, 'Schulz ', NULL, NULL), (3, "
            "'müller', 'Köln', 3)\nGO\n");
    }

    Rows q(const std::string& sql, const std::string& db = "Norvan001") {
        return server.query(db, sql);
    }
    void x(const std::string& sql, const std::string& db = "Norvan001") { server.execute(db, sql); }
    std::string one(const std::string& sql, const std::string& db = "Norvan001") {
        Rows r = q(sql, db);
        if (r.rows.empty() || r.rows[0].empty()) return "<none>";
        return r.rows[0][0].value_or("<NULL>");
    }
    std::string error(const std::string& sql, const std::string& db = "Norvan001") {
        try {
            x(sql, db);
        } catch (const Error& e) {
            return fullMessage(e);  // every record, as the server sends them
        }
        return "<no error>";
    }
};

}  // namespace simtest
