/*
 * Builds one difficulty's records as JSON text by joining strings. records_json checks the
 * difficulty, then gathers the level objects from level_json and the run objects from runs_json,
 * with times and dates worded by the same helpers the records table uses.
 */
#include "records/recordjson.h"

#include "records/recordlines.h"

static std::string num(int64_t v)
{
    // The cast picks one to_string overload, whatever type int64_t is on the platform.
    return std::to_string(static_cast<long long>(v));
}

static std::string quoted(const std::string &s)
{
    // Escapes nothing, so a string holding a quote or backslash would break the JSON.
    return "\"" + s + "\"";
}

static std::string level_json(const level_record &l, int level)
{
    std::string best;
    // The comma precedes each entry but the first, so an empty list gives [].
    for (size_t i = 0; i < l.best.size(); i++)
        best += std::string(i ? "," : "") + "{\"rank\":" + num(i + 1) + ",\"ms\":" + num(l.best[i].ms) +
                ",\"time\":" + quoted(time_text(l.best[i].ms)) + ",\"date\":" + quoted(date_text(l.best[i].date)) +
                ",\"seconds\":" + num(l.best[i].date) + "}";
    // No assisted clear gives a bare null, without quotes.
    std::string assisted = l.assisted.ms > 0 ? "{\"ms\":" + num(l.assisted.ms) + ",\"time\":" +
                                                   quoted(time_text(l.assisted.ms)) + ",\"date\":" +
                                                   quoted(date_text(l.assisted.date)) + "}"
                                             : "null";
    return "{\"level\":" + num(level) + ",\"best\":[" + best + "],\"assisted\":" + assisted +
           ",\"balls\":" + num(l.most_balls) +
           ",\"tries\":" + num(level_tries(l)) + ",\"clears\":" + num(level_clears(l)) +
           ",\"firstClearTries\":" + num(l.first_clear_tries) + "}";
}

static std::string runs_json(const std::vector<run_time> &runs)
{
    std::string json;
    // Runs past BEST_RUNS_KEPT are left out.
    for (size_t i = 0; i < runs.size() && i < static_cast<size_t>(BEST_RUNS_KEPT); i++)
        json += std::string(i ? "," : "") + "{\"place\":" + num(i + 1) + ",\"ms\":" + num(runs[i].ms) +
                ",\"time\":" + quoted(time_text(runs[i].ms)) + ",\"hits\":" + num(runs[i].hits) +
                ",\"date\":" + quoted(date_text(runs[i].date)) + ",\"seconds\":" + num(runs[i].date) + "}";
    return json;
}

std::string records_json(const records &r, int d)
{
    // Must come first: difficulty_name and the arrays below are indexed by d unchecked.
    if (d < 0 || d >= RECORD_DIFFICULTIES)
        return "";
    std::string levels;
    for (int n = 0; n < RECORD_LEVELS; n++)
        levels += std::string(n ? "," : "") + level_json(r.level[d][n], n + 1);
    return "{\"difficulty\":" + num(d) + ",\"name\":" + quoted(difficulty_name(d)) + ",\"levels\":[" + levels +
           "],\"runs\":[" + runs_json(r.runs[d]) + "]}";
}
