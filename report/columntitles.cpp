/*
 * Maps each ReportColumn to its heading, looked up in the translations at each call, so a title
 * follows the translators installed at that time.
 */
#include "report/columntitles.h"

#include <QCoreApplication>

// Each text stays a literal inside its translate call, because lupdate collects strings from the
// source.
QString ReportColumnTitle(ReportColumn column) {
    switch (column) {
    case ReportColumn::Letter:
        return QCoreApplication::translate("ReportColumns", "Letter");
    case ReportColumn::Relationship:
        return QCoreApplication::translate("ReportColumns", "Relationship");
    case ReportColumn::RelationshipOrValues:
        return QCoreApplication::translate("ReportColumns", "Relationship or values");
    case ReportColumn::Comment:
        return QCoreApplication::translate("ReportColumns", "Comment");
    case ReportColumn::Symbol:
        return QCoreApplication::translate("ReportColumns", "Symbol");
    case ReportColumn::Quantity:
        return QCoreApplication::translate("ReportColumns", "Quantity");
    case ReportColumn::Value:
        return QCoreApplication::translate("ReportColumns", "Value");
    case ReportColumn::Unit:
        return QCoreApplication::translate("ReportColumns", "Unit");
    case ReportColumn::Formula:
        return QCoreApplication::translate("ReportColumns", "Formula");
    }
    // Reached only by a value outside the enumerators, which gets a null string.
    return {};
}
