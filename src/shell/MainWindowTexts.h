#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

// The main window's own texts: its title and its status line. No windows.
namespace ravnobor::mainwindow {

// "Равнобор - Файл без имени " for never-saved and ".mdb" cases, else name, two blanks, folder.
QString windowTitle(const QString& caseFileName);

// "  Всего записей: N     Записи распределены: L/C/R".
QString statusSummary(int totalRecords, int left, int centre, int right);

// The time in the locale's long format, without the time zone (it would not fit its panel).
QString timeText(const QTime& time, const QLocale& locale);
QString longTimeFormatWithoutZone(const QLocale& locale);

} // namespace ravnobor::mainwindow
