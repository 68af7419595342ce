// What stands above every section: the page header the document prints at the top of each page
// (three parts, left, centre and right, lines separated by LF) for preview, print and PDF, or the
// title block table an RTF or HTM export starts the section with.
#pragma once

#include <cstdint>
#include <string>

#include "platform/print_document.h"

class PrintJob;

// Header styles: the session style for ration, feed-screen, optimiser and feedbank sections; any
// other value is the report style (notes and reports), built from the report heading grid.
inline constexpr int16_t kSessionHeaderStyle = 7;
inline constexpr int16_t kReportHeaderStyle = 6;

// The page header of a section; the preferences' header text stands in the centre part as typed.
HeaderParts SectionPageHeaderText(const PrintJob& job, const std::string& date, const std::string& time,
                                  const std::string& title, int16_t style);
// Makes it the document's page header, in force until the next section sets its own.
void SetSectionPageHeader(PrintJob& job, const std::string& date, const std::string& time,
                          const std::string& title, int16_t style);

// Writes the title block at the current position: the program's label, the title and the date
// over the time, and the preferences' header below the title when it is included.
void PrintTitleBlock(PrintJob& job, const std::string& date, const std::string& time, const std::string& title);
