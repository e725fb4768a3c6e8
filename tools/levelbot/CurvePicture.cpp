/*
 * Draws win rates by level as a chart and writes it as a PNG. write sets up the Cairo surface and
 * calls the drawing helpers from back to front: bands, axes, trend, series, moving average, marks,
 * legend and title. Plot turns levels and rates into pixels for the helpers that draw inside the
 * chart. They all share one Cairo context, so a colour, line width, dash or font set by one stays
 * in force until another changes it.
 */
#include "CurvePicture.h"

#include <cairo.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace {

// The margins leave a plot of 1800 - 70 - 30 = 1700 by 760 - 70 - 60 = 630 pixels. Marks and
// legend sit in the top margin, level numbers in the bottom one.
constexpr int pictureWidth = 1800;
constexpr int pictureHeight = 760;
constexpr double left = 70.0;
constexpr double right = 30.0;
constexpr double top = 70.0;
constexpr double bottom = 60.0;
constexpr double fontSize = 15.0;

// Maps data to pixels. levelCount must be above zero, as it is a divisor; write returns early
// otherwise.
struct Plot {
    int firstLevel;
    int levelCount;

    double x(double level) const
    {
        // The half puts a level in the middle of its column. With levels 1 to 100 a column is 17
        // wide and level 1 lies at 70 + 8.5 = 78.5.
        return left + (level - firstLevel + 0.5) * (pictureWidth - left - right) / levelCount;
    }
    double columnWidth() const { return (pictureWidth - left - right) / levelCount; }
    // Pixels count downwards, so the rate is flipped: 1.0 lies at 70, 0.5 at 385 and 0.0 at 700.
    static double y(double rate) { return top + (1.0 - rate) * (pictureHeight - top - bottom); }
};

void setColour(cairo_t* cr, double r, double g, double b, double a = 1.0)
{
    cairo_set_source_rgba(cr, r, g, b, a);
}

// y is the baseline. alignX is the share of the text's width that lies left of x: 0 starts there,
// 0.5 centres and 1 ends there.
void text(cairo_t* cr, double x, double y, const std::string& words, double alignX = 0.0)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_move_to(cr, x - extents.width * alignX, y);
    cairo_show_text(cr, words.c_str());
}

void drawBands(cairo_t* cr, const Plot& plot, const DifficultyCurve& curve)
{
    for (int i = 0; i < plot.levelCount; ++i) {
        const int level = plot.firstLevel + i;
        const DifficultyCurve::Band band = curve.bandOf(level);
        switch (curve.roleOf(level)) {
        case DifficultyCurve::Role::Hard: setColour(cr, 0.95, 0.72, 0.72); break;
        case DifficultyCurve::Role::Breather: setColour(cr, 0.74, 0.92, 0.74); break;
        default: setColour(cr, 0.82, 0.88, 0.97); break;
        }
        // The rectangle starts at the high rate because that is the smaller y. Full-width columns
        // make neighbouring bands touch.
        cairo_rectangle(cr, plot.x(level) - plot.columnWidth() / 2, Plot::y(band.high), plot.columnWidth(),
                        Plot::y(band.low) - Plot::y(band.high));
        cairo_fill(cr);
    }
}

void drawAxes(cairo_t* cr, const Plot& plot)
{
    cairo_set_line_width(cr, 1.0);
    for (int percent = 0; percent <= 100; percent += 10) {
        // The lines at 0, 50 and 100 percent are drawn stronger than the rest.
        setColour(cr, 0.0, 0.0, 0.0, percent % 50 == 0 ? 0.35 : 0.12);
        cairo_move_to(cr, left, Plot::y(percent / 100.0));
        cairo_line_to(cr, pictureWidth - right, Plot::y(percent / 100.0));
        cairo_stroke(cr);
        setColour(cr, 0.2, 0.2, 0.2);
        text(cr, left - 8, Plot::y(percent / 100.0) + 5, std::to_string(percent) + "%", 1.0);
    }
    for (int level = plot.firstLevel; level < plot.firstLevel + plot.levelCount; ++level) {
        // Labels the multiples of ten and the first level: a chart from 5 to 30 shows 5, 10, 20
        // and 30.
        if (level % 10 != 0 && level != plot.firstLevel) {
            continue;
        }
        setColour(cr, 0.0, 0.0, 0.0, 0.12);
        cairo_move_to(cr, plot.x(level), top);
        cairo_line_to(cr, plot.x(level), pictureHeight - bottom);
        cairo_stroke(cr);
        setColour(cr, 0.2, 0.2, 0.2);
        text(cr, plot.x(level), pictureHeight - bottom + 20, std::to_string(level), 0.5);
    }
    text(cr, (left + pictureWidth - right) / 2, pictureHeight - 15, "level", 0.5);
}

// Two end points are enough because trendAt is linear in the level up to Level::kLastLevel.
// Opening levels have no trend, so the line starts after them, and a chart of opening levels alone
// gets none.
void drawTrend(cairo_t* cr, const Plot& plot)
{
    const double dashes[] = {6.0, 4.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, 0.25, 0.35, 0.6);
    const int first = std::max(plot.firstLevel, DifficultyCurve::lastOpeningLevel + 1);
    const int last = plot.firstLevel + plot.levelCount - 1;
    if (first <= last) {
        cairo_move_to(cr, plot.x(first), Plot::y(DifficultyCurve::trendAt(first)));
        cairo_line_to(cr, plot.x(last), Plot::y(DifficultyCurve::trendAt(last)));
        cairo_stroke(cr);
    }
    // Without this the series drawn next would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

// Draws one line, with dots on wide series. A negative rate means that the level has none.
void drawSeries(cairo_t* cr, const Plot& plot, const CurveSeries& series)
{
    setColour(cr, series.red, series.green, series.blue);
    cairo_set_line_width(cr, series.width);
    bool drawing = false;
    for (std::size_t i = 0; i < series.rates.size(); ++i) {
        const double rate = series.rates[i];
        if (rate < 0.0) {
            // For rates 0.8, -1, 0.6 a bridging series keeps its line going from 0.8 to 0.6, while
            // another starts afresh at 0.6. A gap at the very start leaves drawing false in both
            // cases.
            drawing = drawing && series.bridgesGaps;
            continue;
        }
        const double x = plot.x(plot.firstLevel + static_cast<int>(i));
        if (drawing) {
            cairo_line_to(cr, x, Plot::y(rate));
        } else {
            cairo_move_to(cr, x, Plot::y(rate));
            drawing = true;
        }
    }
    // Stroking also clears the path, so the dots below don't connect to the line.
    cairo_stroke(cr);
    // The width test switches off dots for thin series, such as the moving average at 1.5. Where
    // dots are drawn, they also show a level between two gaps, which has no line.
    for (std::size_t i = 0; i < series.rates.size() && series.width >= 2.0; ++i) {
        if (series.rates[i] >= 0.0) {
            cairo_arc(cr, plot.x(plot.firstLevel + static_cast<int>(i)), Plot::y(series.rates[i]), series.width * 1.1,
                      0.0, 6.2832);
            cairo_fill(cr);
        }
    }
}

void drawMarks(cairo_t* cr, const Plot& plot, const DifficultyCurve& curve)
{
    for (int i = 0; i < plot.levelCount; ++i) {
        const int level = plot.firstLevel + i;
        const double x = plot.x(level);
        // Marks lie just above the plot: the hard triangle points down with its tip at 68 and its
        // base at 60, and the breather dot stays within that height.
        const double y = top - 2;
        const DifficultyCurve::Role role = curve.roleOf(level);
        if (role == DifficultyCurve::Role::Hard) {
            setColour(cr, 0.8, 0.1, 0.1);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 4, y - 8);
            cairo_line_to(cr, x + 4, y - 8);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else if (role == DifficultyCurve::Role::Breather) {
            setColour(cr, 0.1, 0.6, 0.2);
            cairo_arc(cr, x, y - 4, 3.5, 0.0, 6.2832);
            cairo_fill(cr);
        }
    }
}

void drawLegend(cairo_t* cr, const std::vector<CurveSeries>& series)
{
    double x = left;
    const double y = top - 24;
    // Draws one sample with its name and moves x on for the next: 28 for sample and gap, the
    // text's advance, then 26 of space. A name 50 wide shifts x by 104.
    const auto entry = [&](double r, double g, double b, const std::string& name, bool box) {
        setColour(cr, r, g, b);
        if (box) {
            cairo_rectangle(cr, x, y - 11, 22, 12);
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 3.0);
            cairo_move_to(cr, x, y - 5);
            cairo_line_to(cr, x + 22, y - 5);
            cairo_stroke(cr);
        }
        setColour(cr, 0.1, 0.1, 0.1);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, name.c_str(), &extents);
        text(cr, x + 28, y, name);
        x += 28 + extents.x_advance + 26;
    };
    for (const CurveSeries& s : series) {
        entry(s.red, s.green, s.blue, s.name, false);
    }
    // These colours repeat those in write and drawBands and must be changed along with them.
    entry(0.45, 0.2, 0.6, "moving average (normal levels)", false);
    entry(0.82, 0.88, 0.97, "target band", true);
    entry(0.95, 0.72, 0.72, "hard level (red mark)", true);
    entry(0.74, 0.92, 0.74, "breather (green mark)", true);
}

} // namespace

namespace CurvePicture {

bool write(const std::string& path, const std::string& title, const DifficultyCurve& curve, int firstLevel,
           const std::vector<CurveSeries>& series, const std::vector<double>& movingAverage)
{
    // The first series sets the number of columns. The others, and movingAverage, should have the
    // same length, since drawSeries goes by each one's own size and would run past the right
    // margin.
    const int levelCount = series.empty() ? 0 : static_cast<int>(series.front().rates.size());
    if (levelCount == 0) {
        std::cerr << "levelbot: no levels to draw\n";
        return false;
    }
    // Declared before the context, so the context is destroyed first.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, pictureWidth, pictureHeight), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    // A new image surface starts out black.
    setColour(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, fontSize);
    const Plot plot{firstLevel, levelCount};
    drawBands(cr, plot, curve);
    drawAxes(cr, plot);
    drawTrend(cr, plot);
    // Drawn in reverse, so the first series ends up above the others; the moving average then goes
    // over them all.
    for (auto s = series.rbegin(); s != series.rend(); ++s) {
        drawSeries(cr, plot, *s);
    }
    drawSeries(cr, plot, {"moving average", movingAverage, 0.45, 0.2, 0.6, 1.5, true});
    drawMarks(cr, plot, curve);
    drawLegend(cr, series);
    setColour(cr, 0.1, 0.1, 0.1);
    // Enlarged only now, after the axes and legend have used the normal size.
    cairo_set_font_size(cr, fontSize + 3);
    text(cr, left, 26, title);
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "levelbot: cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace CurvePicture

// Cairo's text keeps fontconfig's configuration for the life of the process; the leak checker of a sanitized
// build would report it at exit. Only read by that checker.
extern "C" const char* __lsan_default_suppressions()
{
    // The checker finds this function by its exact C name and reads one pattern per line.
    return "leak:libfontconfig.so\n";
}
