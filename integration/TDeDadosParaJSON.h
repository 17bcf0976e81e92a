#pragma once
// Pairs a column of a data set with a field of an outside service's JSON document.

#include <QString>
#include <memory>
#include <vector>

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON
{
public:
    TDeDadosParaJSON(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : NomeColunaDataSet(ANomeColunaDataSet), NomeColunaAPI(ANomeColunaAPI), TipoDoCampoJSON(ATipoDoCampoJSon) {}

    QString NomeColunaDataSet;
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// Text keys, each owning one entry, in the order of insertion. Keys may repeat (several fields
// have no column); a look-up finds the first. Keys compare without case and without the blanks
// around them, so the blank keys of fields with no column are found as the empty key.
class TJSONFieldMap
{
public:
    void add(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry);
    int count() const { return int(m_items.size()); }
    const QString &key(int index) const { return m_items.at(index).key; }
    TDeDadosParaJSON *entry(int index) const { return m_items.at(index).entry.get(); }
    int indexOf(const QString &key) const;                 // -1 when missing
    TDeDadosParaJSON *find(const QString &key) const;      // nullptr when missing

private:
    struct Item { QString key; std::unique_ptr<TDeDadosParaJSON> entry; };
    std::vector<Item> m_items;
};
