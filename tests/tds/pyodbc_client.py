"""A pyodbc client against the TDS endpoint, run by ClientsTest.cpp.

Usage: pyodbc_client.py PORT (the password in NORVAN_TDS_PASSWORD). Logs in through
FreeTDS, reads a row with umlauts, a euro sign and an en dash, runs a failing
statement and an update, and tries a wrong password; prints one line for each
("name: value") for the test to check.
"""

import os
import sys

import pyodbc


def connection_string(port, password):
    return ("Driver=FreeTDS;Server=127.0.0.1;Port=%s;Database=Club;UID=sa;"
            "PWD={%s};ClientCharset=UTF-8" % (port, password.replace("}", "}}")))


def main():
    port = sys.argv[1]
    password = os.environ["NORVAN_TDS_PASSWORD"]
    connection = pyodbc.connect(connection_string(port, password), autocommit=True)
    cursor = connection.cursor()
    name, city = cursor.execute(
        "SELECT name, city FROM Person WHERE id = ?", 1).fetchone()
    print("row: %s | %s" % (name, city))
    try:
        cursor.execute("SELECT * FROM Missing")
        print("error: none")
    except pyodbc.Error as e:
        print("error: %s" % e.args[1])
    cursor.execute("UPDATE Person SET fee = 2 WHERE id < 10")
    print("rowcount: %d" % cursor.rowcount)
    connection.close()
    try:
        pyodbc.connect(connection_string(port, password + "x"))
        print("refused: no")
    except pyodbc.Error as e:
        print("refused: %s" % e.args[1])


if __name__ == "__main__":
    main()
