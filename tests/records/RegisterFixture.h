#pragma once

#include "TestEnv.h"

#include "data/Globals.h"
#include "data/cControl.h"

// A fresh database and a settings object with a known reference date and
// display limit, installed as the run's globals.
class RegisterFixture : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        m_control.SetAgeDate("01/09/2024");
        m_control.SetMaxDisplayAge("99");
        gControl = &m_control;
    }
    void TearDown() override
    {
        gControl = nullptr;
        TestEnv::TearDown();
    }

    SqlConnection &db() { return database().Db(); }
    // One stored column of the row with that key.
    QVariant stored(const QString &table, const QString &keyColumn, const QVariant &key, const QString &column)
    {
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(column, table, keyColumn),
                           {key});
    }

    cControl m_control;
};
