/*
 * Converts between plan text and lists of cuts, keeping no state between calls. ReadPlans opens
 * the file and hands the stream to ParsePlans, which throws at the first bad line, so a caller
 * gets the whole map or nothing. PlanText goes the other way for one level's cuts.
 */
#include "tools/solver/Plans.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools::solver {

std::map<std::string, std::vector<Cut>> ParsePlans(std::istream& in, const std::string& file) {
    std::map<std::string, std::vector<Cut>> plans;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            throw std::runtime_error(file + ":" + std::to_string(number) +
                                     ": expected \"Level_N: plan\"");
        }
        // Blanks before the name are dropped, but blanks between the name and the colon stay part
        // of the key.
        const std::string level = line.substr(first, colon - first);
        std::vector<Cut> cuts;
        std::stringstream items(line.substr(colon + 1));
        std::string item;
        while (std::getline(items, item, ';')) {
            if (item.find_first_not_of(" \t") == std::string::npos) {
                continue;
            }
            Cut cut;
            WorldStroke s;
            char tail = 0;
            // The final %c catches anything left after the step count: "30:0,1>2,1/4" fills six
            // fields, while "30:0,1>2,1/4x" fills seven and is refused.
            if (std::sscanf(item.c_str(), " %d:%f,%f>%f,%f/%d %c", &cut.Frame, &s.X1, &s.Y1, &s.X2,
                            &s.Y2, &s.Steps, &tail) != 6 ||
                s.Steps < 1) {
                throw std::runtime_error(file + ":" + std::to_string(number) +
                                         ": a stroke must read FRAME:x1,y1>x2,y2/STEPS, not \"" +
                                         item + "\"");
            }
            cut.Rope = "stroke" + std::to_string(cuts.size() + 1);
            cut.Stroke = s;
            cuts.push_back(cut);
        }
        // A level given twice keeps its last line; a line with nothing after the colon yields an
        // empty plan.
        plans[level] = std::move(cuts);
    }
    return plans;
}

std::map<std::string, std::vector<Cut>> ReadPlans(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot read the plans file");
    }
    return ParsePlans(in, file.string());
}

std::string PlanText(const std::vector<Cut>& cuts, int frameBase) {
    std::string text;
    char item[160];
    for (const Cut& cut : cuts) {
        if (!cut.Stroke) {
            continue;
        }
        const WorldStroke& s = *cut.Stroke;
        // The separator depends on the text so far, not on the cut's index, because the first cuts
        // may have been skipped. With frameBase 100, a cut at frame 130 is written as 30.
        std::snprintf(item, sizeof item, "%s%d:%g,%g>%g,%g/%d", text.empty() ? "" : "; ",
                      cut.Frame - frameBase, s.X1, s.Y1, s.X2, s.Y2, s.Steps);
        text += item;
    }
    return text;
}

}  // namespace tools::solver
