// The main window's form: every control with its parent, place, size, start
// state, text, font and colours, one table row per control. Code below only
// walks the tables.
#include "shell/main_window.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// Picks which rt control FormBuilder::create builds for a row. Label, Picture, Edit, Memo, Check
// and Radio read some of the option bits. List, Grid and Shape ignore the row's text and
// alignment. A Shape's drawing is chosen later in add(), from the Filled and Line bits.
enum class Kind { Label, Picture, Edit, Memo, List, Grid, Button, Check, Radio, Group, Shape };

// Bit values so that apply_font can test bold and italic one at a time: BoldItalic is 3, and so
// sets both.
enum Style { Plain = 0, Bold = 1, Italic = 2, BoldItalic = Bold | Italic };

// A font of the form: no face and no size is the GUI's default font.
struct Font {
    // Null means no face was given. apply_font then returns at once, and points and style are
    // ignored even if set.
    const char16_t *face = nullptr;
    // Passed to rt::set_font_points after the face is set. Rows of the rules text give yahei(0),
    // which keeps the face and style but no size of its own.
    int points = 0;
    int style = Plain;
};
// Shorthands for the two faces the tables use; the style defaults to Plain. For example, yahei(30,
// BoldItalic) gives a 30-point face that is both bold and italic.
constexpr Font yahei(int points, int style = Plain) { return {u"微软雅黑", points, style}; }
constexpr Font songti(int points, int style = Plain) { return {u"宋体", points, style}; }

// Options beyond the common columns.
enum Option : unsigned {
    // Bits ORed into a row's options column. create and add test each bit on its own, and a bit
    // that means nothing to a kind is ignored. For example, the setup panels pass Border |
    // Unscaled, and both reach the picture box.
    None = 0,
    Border = 1u << 0,          // picture box: single-line border
    Unscaled = 1u << 1,        // picture box: drawn from the top-left, not stretched
    Wraps = 1u << 2,           // label breaks lines to its width
    DecimalInput = 1u << 3,    // edit box admits decimal numbers only
    // Switches the edit box to rt::EditBox::InputMode::ShortInteger. create sets this mode after
    // DecimalInput, so a row with both bits ends in ShortInteger.
    ShortIntegerInput = 1u << 4,
    VerticalScroll = 1u << 5,  // multi-line edit box with a vertical scroll bar
    // add() tests Filled before Line, so a row with both bits draws a filled rectangle. A row with
    // neither draws an outline.
    Filled = 1u << 6,          // shape box: filled rectangle
    Line = 1u << 7,            // shape box: horizontal line
    Buffer = 1u << 8,          // edit box used as a hidden text buffer
    // Label of data (names, titles): a text too wide is drawn smaller, down
    // to 60 % of the label's size, and only then cut short with "…".
    Fits = 1u << 9,
    // Label of the stopwatch: a long time is drawn as small as it needs, never
    // cut, since a time read in part would be wrong.
    ShrinksAsNeeded = 1u << 10,
};

// One control. `parent` empty is the window. Start flags: V visible,
// D disabled, F can take the input focus. Colours 0 keep the form's default.
struct ControlRow {
    // Which control to create; see FormBuilder::create.
    Kind kind;
    const char16_t *name;
    // Looked up by FormBuilder::parent_of. The parent's row must come earlier in the build, or the
    // program stops with qFatal.
    const char16_t *parent;
    // Relative to the parent, as with any Qt child widget. For example, the keypad digits sit
    // inside 评委打分分组, not inside the window.
    QRect place;
    // Letters are tested for presence only, so their order does not matter. "" gives a hidden,
    // enabled control that takes no focus. "VDF" gives a visible, disabled control that can still
    // take focus once enabled.
    const char *start;
    const char16_t *text = u"";
    Font font = {};
    // A shape uses it as its drawing colour, and 0 becomes black there. Other kinds set a text
    // colour only when this is nonzero. A fully transparent black (0) cannot be asked for, since 0
    // means the default.
    QRgb colour = 0;
    // Applied only when nonzero, to every kind, shapes included.
    QRgb background = 0;
    rt::Align align = rt::Align::Left;
    // A bitwise OR of Option values, as in Border | Unscaled.
    unsigned options = None;
};

// One element of a stage page, held by its operator copy; the projector copy
// bears the prefix "右屏" and sits on the projector copy of the same parent.
struct PageElementRow {
    // One row yields two controls through FormBuilder::add(const PageElementRow &). Kind, text,
    // start flags, colours, alignment and options are shared; only place and font differ between
    // the copies.
    Kind kind;
    const char16_t *name;
    // Names the operator copy's parent. The projector copy's parent is projectorPrefix + this
    // name, which must exist by the time the row is added.
    const char16_t *parent;
    // The projector place is the operator place scaled by 1.6 (1024/640 = 768/480), then rounded.
    // For the cover title, 38,140 564x80 becomes 60.8→61, 224, 902.4→902, 128.
    QRect operatorPlace;
    QRect projectorPlace;
    const char *start;
    const char16_t *text = u"";
    // Scaled like the places in most rows. The cover title goes from 40 to 64 points, 40 × 1.6.
    // Some rows keep one size on both copies, such as the overview numbers at 25 and 25.
    Font operatorFont = {};
    Font projectorFont = {};
    QRgb colour = 0;
    QRgb background = 0;
    rt::Align align = rt::Align::Left;
    unsigned options = None;
};

// One stage page. build_controls makes its operator and projector panels from this row before any
// element row refers to them.
struct PageRow {
    const char16_t *name;  // operator panel; the projector panel is "右屏" + name
    // True adds the Border option to both copies. Only the cover is drawn without a border.
    bool border;
};

// Alpha byte ff: opaque. This also keeps every constant nonzero, so that add() does not take it
// for "keep the default".
constexpr QRgb white = 0xffffffff;
constexpr QRgb black = 0xff000000;
constexpr QRgb red = 0xffff0000;
constexpr QRgb teal = 0xff008080;              // RGB(0, 128, 128)
constexpr QRgb windowGreen = 0xff03b488;       // RGB(3, 180, 136)
constexpr QRgb paleGreen = 0xffd3f2ec;         // RGB(211, 242, 236)
constexpr QRgb scoreOrange = 0xffff8000;       // RGB(255, 128, 0)
constexpr QRgb hintYellow = 0xffffff00;
constexpr QRgb ruleGrey = 0xff808080;

// Short names for the align column; Left is spelled out in full in the tables.
constexpr auto Centre = rt::Align::Centre;
constexpr auto Right = rt::Align::Right;

// Must match the 右屏 that bind_controls in main_window.cpp pastes onto each mirrored name. A
// projector copy named otherwise would not be found there, and bound_control would stop the
// program.
const QString projectorPrefix = u"右屏"_s;
// Placed at 20,118 of the window, so it spans x 20–660 and y 118–598 of the operator half.
const QSize operatorPageSize(640, 480);
// Exactly the projector frame 投影半屏, so a projector page covers the whole right half.
const QSize projectorPageSize(1024, 768);

// ---------------------------------------------------------------- tables

const PageRow pageRows[] = {
    {u"封面页", false},
    {u"选手一览页", true},
    {u"评委一览页", true},
    {u"排名页", true},
    {u"选手页", true},
    {u"打分页", true},
    {u"规则页", true},
};

// Rows are added in order, and a row's parent must already exist. The pages are made before this
// table. 选手页秒表框 comes before 选手页秒表时间, its child. 选手页秒表框 starts hidden (""), so its "V" time label
// shows only once the frame is shown.
const PageElementRow pageElementRows[] = {
    // cover
    {Kind::Label, u"封面比赛名称", u"封面页", {38, 140, 564, 80}, {61, 224, 902, 128}, "V",
     u"透明标签", yahei(40, Bold), yahei(64, Bold), teal, 0, Centre, Fits},
    {Kind::Label, u"封面主办单位", u"封面页", {56, 280, 512, 62}, {102, 448, 820, 99}, "V",
     u"透明标签", yahei(24), yahei(38), teal, 0, Centre, Fits},
    // contestant overview
    {Kind::Label, u"选手一览序号", u"选手一览页", {287, 41, 67, 56}, {457, 66, 107, 90}, "V",
     u"透明标签", yahei(25, Bold), yahei(25, Bold), white, 0, Centre, Fits},
    {Kind::Picture, u"选手一览照片", u"选手一览页", {232, 115, 175, 220}, {370, 181, 283, 361}, "V"},
    {Kind::Label, u"选手一览单位", u"选手一览页", {229, 353, 180, 40}, {367, 568, 288, 64}, "V",
     u"透明标签", yahei(15), yahei(24), white, 0, Centre, Fits},
    {Kind::Label, u"选手一览姓名", u"选手一览页", {229, 404, 180, 40}, {367, 647, 288, 64}, "V",
     u"透明标签", yahei(15), yahei(24), white, 0, Centre, Fits},
    // judge overview
    {Kind::Label, u"评委一览序号", u"评委一览页", {287, 41, 67, 56}, {457, 66, 107, 90}, "V",
     u"透明标签", yahei(25, Bold), yahei(25, Bold), white, 0, Centre, Fits},
    {Kind::Picture, u"评委一览照片", u"评委一览页", {232, 115, 175, 220}, {370, 181, 283, 361}, "V"},
    {Kind::Label, u"评委一览职务", u"评委一览页", {229, 353, 180, 40}, {367, 568, 288, 64}, "V",
     u"透明标签", yahei(15), yahei(24), white, 0, Centre, Fits},
    {Kind::Label, u"评委一览姓名", u"评委一览页", {229, 404, 180, 40}, {367, 647, 288, 64}, "V",
     u"透明标签", yahei(15), yahei(24), white, 0, Centre, Fits},
    // ranking
    {Kind::Grid, u"排名表格", u"排名页", {35, 70, 572, 384}, {56, 112, 915, 614}, "VF"},
    // contestant
    {Kind::Label, u"选手页比赛名称", u"选手页", {248, 3, 360, 35}, {397, 5, 576, 56}, "V",
     u"这里将显示比赛名称", yahei(15), yahei(24), white, 0, rt::Align::Left, Fits},
    {Kind::Picture, u"选手页照片", u"选手页", {43, 134, 175, 220}, {67, 211, 283, 361}, "V"},
    {Kind::Label, u"选手页序号", u"选手页", {256, 140, 67, 56}, {410, 224, 107, 90}, "V",
     u"透明标签", yahei(25, Bold), yahei(40, Bold), teal, 0, Centre, Fits},
    {Kind::Label, u"选手页姓名", u"选手页", {368, 140, 208, 56}, {589, 224, 333, 90}, "V",
     u"透明标签", yahei(25, Bold), yahei(40, Bold), teal, 0, Centre, Fits},
    {Kind::Label, u"选手页题目", u"选手页", {257, 230, 330, 40}, {417, 371, 528, 64}, "V",
     u"透明标签", yahei(18), yahei(29), teal, 0, rt::Align::Left, Fits},
    {Kind::Label, u"选手页单位", u"选手页", {257, 310, 330, 40}, {417, 496, 528, 64}, "V",
     u"透明标签", yahei(18), yahei(29), teal, 0, rt::Align::Left, Fits},
    {Kind::Picture, u"选手页秒表框", u"选手页", {37, 31, 164, 63}, {59, 50, 262, 101}, ""},
    {Kind::Label, u"选手页秒表时间", u"选手页秒表框", {51, 4, 104, 56}, {81, 6, 166, 90}, "V",
     u"00:00", yahei(24, Bold), yahei(38, Bold), red, 0, Centre, ShrinksAsNeeded},
    // scoring
    {Kind::Label, u"打分页比赛名称", u"打分页", {248, 3, 360, 35}, {397, 5, 576, 56}, "V",
     u"这里将显示比赛名称", yahei(15), yahei(24), white, 0, rt::Align::Left, Fits},
    {Kind::Label, u"打分页选手", u"打分页", {25, 94, 208, 56}, {70, 160, 278, 73}, "V",
     u"透明标签", yahei(20, Bold), yahei(32, Bold), teal, 0, Centre, Fits},
    {Kind::Picture, u"打分页照片", u"打分页", {43, 163, 175, 220}, {67, 259, 283, 361}, "V"},
    {Kind::List, u"评委姓名列表", u"打分页", {259, 136, 80, 257}, {414, 219, 137, 411}, "VF",
     u"", yahei(18, Bold), yahei(29, Bold), teal, paleGreen},
    {Kind::List, u"分数列表", u"打分页", {339, 136, 71, 257}, {551, 219, 110, 411}, "VF",
     u"", yahei(18, Bold), yahei(29, Bold), teal, paleGreen},
    {Kind::Label, u"最高分标签", u"打分页", {476, 135, 112, 40}, {780, 222, 150, 64}, "V",
     u"", yahei(25, Italic), yahei(40, Italic), black, 0, Centre, Fits},
    {Kind::Label, u"最低分标签", u"打分页", {476, 218, 112, 40}, {780, 354, 150, 64}, "V",
     u"", yahei(25, Italic), yahei(40, Italic), black, 0, Centre, Fits},
    {Kind::Label, u"最终分标签", u"打分页", {467, 304, 127, 40}, {767, 488, 176, 64}, "V",
     u"", yahei(30, BoldItalic), yahei(48, BoldItalic), red, 0, Centre, Fits},
    // rules: the size comes when the page is shown
    {Kind::Label, u"规则文本", u"规则页", {47, 87, 543, 352}, {75, 139, 869, 563}, "V",
     u"透明标签", yahei(0), yahei(0), teal, 0, rt::Align::Left, Wraps},
};

// The projector cover overlay: a third cover on the projector half only.
const ControlRow overlayRows[] = {
    {Kind::Picture, u"右屏2投影封面", u"投影半屏", {0, 0, 1024, 768}, ""},
    {Kind::Label, u"右屏2投影封面比赛名称", u"右屏2投影封面", {61, 224, 902, 128}, "V", u"透明标签",
     yahei(64, Bold), teal, 0, Centre, Fits},
    {Kind::Label, u"右屏2投影封面主办单位", u"右屏2投影封面", {102, 448, 820, 99}, "V", u"透明标签",
     yahei(38), teal, 0, Centre, Fits},
};

// Text buffers of the handlers: never shown.
const ControlRow bufferRows[] = {
    {Kind::Edit, u"排名文本缓冲", u"排名页", {39, 79, 560, 176}, "F", u"", {}, 0, 0, rt::Align::Left, Buffer},
    {Kind::Edit, u"打分行缓冲", u"打分页", {8, 8, 651, 40}, "F", u"", {}, 0, 0, rt::Align::Left, Buffer},
};

// Empty parents are the window itself; others are the group boxes listed just before their
// buttons. Two keypad buttons start disabled: 数字按钮确定 ("VD") and 按钮打分计算 ("VDF"). The digit and edit
// keys carry no F, so apply_start passes false to set_takes_focus for them.
const ControlRow operatorRows[] = {
    {Kind::Picture, u"标题横幅", u"", {20, 28, 396, 72}, "V", u"", {}, 0, 0, rt::Align::Left, Unscaled},
    {Kind::Label, u"时钟标签", u"", {685, 7, 216, 24}, "V", u"北京时间", {}, white, 0, Right},
    {Kind::Button, u"帮助按钮", u"", {912, 8, 48, 24}, "V", u"帮助"},
    {Kind::Button, u"退出按钮", u"", {968, 8, 48, 24}, "V", u"退出"},
    // stopwatch
    {Kind::Group, u"计时控制分组", u"", {681, 118, 320, 84}, "V", u"计时控制", {}, white, windowGreen},
    {Kind::Label, u"计时控制时间", u"计时控制分组", {15, 30, 112, 32}, "V", u"00:00", songti(24), white, 0, Centre,
     ShrinksAsNeeded},
    {Kind::Button, u"按钮开始暂停", u"计时控制分组", {151, 41, 88, 32}, "VF", u"开始/暂停"},
    {Kind::Button, u"按钮归零", u"计时控制分组", {248, 41, 60, 32}, "VF", u"归零"},
    // score keypad
    {Kind::Group, u"评委打分分组", u"", {681, 216, 320, 382}, "V", u"评委打分", {}, white, windowGreen},
    {Kind::Edit, u"编辑框单个分数", u"评委打分分组", {18, 26, 132, 55}, "VF", u"", songti(30), scoreOrange, white,
     Centre, DecimalInput},
    {Kind::Button, u"数字按钮退格", u"评委打分分组", {166, 26, 60, 55}, "V", u"←"},
    {Kind::Button, u"数字按钮清零", u"评委打分分组", {241, 26, 60, 55}, "V", u"清零"},
    {Kind::Button, u"数字按钮0", u"评委打分分组", {18, 97, 60, 55}, "V", u"0", songti(16)},
    {Kind::Button, u"数字按钮1", u"评委打分分组", {92, 97, 60, 55}, "V", u"1", songti(16)},
    {Kind::Button, u"数字按钮2", u"评委打分分组", {166, 97, 60, 55}, "V", u"2", songti(16)},
    {Kind::Button, u"数字按钮3", u"评委打分分组", {241, 97, 60, 55}, "V", u"3", songti(16)},
    {Kind::Button, u"数字按钮4", u"评委打分分组", {18, 167, 60, 55}, "V", u"4", songti(16)},
    {Kind::Button, u"数字按钮5", u"评委打分分组", {92, 167, 60, 55}, "V", u"5", songti(16)},
    {Kind::Button, u"数字按钮6", u"评委打分分组", {166, 167, 60, 55}, "V", u"6", songti(16)},
    {Kind::Button, u"数字按钮7", u"评委打分分组", {241, 167, 60, 55}, "V", u"7", songti(16)},
    {Kind::Button, u"数字按钮8", u"评委打分分组", {18, 238, 60, 55}, "V", u"8", songti(16)},
    {Kind::Button, u"数字按钮9", u"评委打分分组", {92, 238, 60, 55}, "V", u"9", songti(16)},
    {Kind::Button, u"数字按钮小数点", u"评委打分分组", {166, 238, 60, 55}, "V", u".", songti(16)},
    {Kind::Button, u"数字按钮确定", u"评委打分分组", {241, 238, 60, 55}, "VD", u"确定"},
    {Kind::Button, u"数字按钮删除", u"评委打分分组", {18, 308, 60, 55}, "V", u"删除"},
    {Kind::Button, u"按钮打分计算", u"评委打分分组", {92, 309, 209, 55}, "VDF", u"老岑说：出结果"},
    // page buttons
    {Kind::Group, u"主屏显示分组", u"", {20, 610, 640, 136}, "V", u"主屏显示", {}, white, windowGreen},
    {Kind::Button, u"比赛封面按钮", u"主屏显示分组", {16, 27, 100, 40}, "VF", u"比赛封面"},
    {Kind::Button, u"选手一览按钮", u"主屏显示分组", {143, 27, 100, 40}, "VF", u"选手一览"},
    {Kind::Button, u"评委一览按钮", u"主屏显示分组", {270, 27, 100, 40}, "VF", u"评委一览"},
    {Kind::Button, u"比赛规则按钮", u"主屏显示分组", {397, 27, 100, 40}, "VF", u"比赛规则"},
    {Kind::Button, u"名次一览按钮", u"主屏显示分组", {524, 27, 100, 40}, "VF", u"名次一览"},
    {Kind::Button, u"选手界面按钮", u"主屏显示分组", {16, 82, 100, 40}, "VF", u"选手界面"},
    {Kind::Button, u"打分界面按钮", u"主屏显示分组", {143, 82, 100, 40}, "VF", u"打分界面"},
    {Kind::Button, u"上一个按钮", u"主屏显示分组", {270, 82, 100, 40}, "VF", u"上一个"},
    {Kind::Button, u"下一个按钮", u"主屏显示分组", {397, 82, 100, 40}, "VF", u"下一个"},
    {Kind::Button, u"投影封面按钮", u"主屏显示分组", {524, 82, 100, 40}, "VF", u"投影封面"},
    // setup buttons
    {Kind::Group, u"比赛设置分组", u"", {680, 610, 320, 136}, "V", u"比赛设置", {}, white, windowGreen},
    {Kind::Button, u"比赛设置按钮", u"比赛设置分组", {41, 27, 100, 40}, "VF", u"比赛设置"},
    {Kind::Button, u"选手设置按钮", u"比赛设置分组", {179, 27, 100, 40}, "VF", u"选手设置"},
    {Kind::Button, u"评委设置按钮", u"比赛设置分组", {41, 82, 100, 40}, "VF", u"评委设置"},
    {Kind::Button, u"规则设置按钮", u"比赛设置分组", {179, 82, 100, 40}, "VF", u"规则设置"},
};

// The setup panels float over the operator half, hidden until opened; each
// row of a panel's controls is relative to the panel.
const ControlRow setupPanelRows[] = {
    // contest settings
    {Kind::Picture, u"比赛设置面板", u"", {318, 150, 460, 376}, "", u"", {}, 0, 0, rt::Align::Left, Border | Unscaled},
    {Kind::Label, u"比赛设置面板标题", u"比赛设置面板", {18, 8, 46, 24}, "V", u"比赛设置", {}, white},
    {Kind::Label, u"比赛名称标签", u"比赛设置面板", {24, 61, 64, 24}, "V", u"比赛名称", {}, black, paleGreen},
    {Kind::Edit, u"比赛名称编辑框", u"比赛设置面板", {80, 64, 179, 20}, "VF"},
    {Kind::Label, u"主标题字号标签", u"比赛设置面板", {272, 61, 35, 24}, "V", u"字号", {}, black, paleGreen},
    {Kind::Edit, u"主标题字号编辑框", u"比赛设置面板", {305, 64, 48, 20}, "VF", u"", {}, 0, 0, Centre, ShortIntegerInput},
    {Kind::Check, u"封面显示比赛名称选择框", u"比赛设置面板", {370, 67, 76, 16}, "VF", u"封面显示", {}, black, paleGreen},
    {Kind::Label, u"主办单位标签", u"比赛设置面板", {24, 93, 64, 24}, "V", u"主办单位", {}, black, paleGreen},
    {Kind::Edit, u"主办单位编辑框", u"比赛设置面板", {80, 96, 179, 20}, "VF"},
    {Kind::Label, u"副标题字号标签", u"比赛设置面板", {272, 93, 35, 24}, "V", u"字号", {}, black, paleGreen},
    {Kind::Edit, u"副标题字号编辑框", u"比赛设置面板", {305, 96, 48, 20}, "VF", u"", {}, 0, 0, Centre, ShortIntegerInput},
    {Kind::Check, u"封面显示主办单位选择框", u"比赛设置面板", {370, 98, 76, 16}, "VF", u"封面显示", {}, black, paleGreen},
    {Kind::Shape, u"比赛设置分隔线1", u"比赛设置面板", {25, 139, 410, 1}, "V", u"", {}, ruleGrey, 0, rt::Align::Left, Line},
    {Kind::Check, u"自定义封面选择框", u"比赛设置面板", {24, 163, 155, 16}, "VF", u"使用自定义封面", {}, black, paleGreen},
    {Kind::Check, u"计时功能选择框", u"比赛设置面板", {169, 163, 123, 16}, "VF", u"是否开启计时功能", {}, black, paleGreen},
    {Kind::Check, u"显示评委姓名选择框", u"比赛设置面板", {328, 163, 102, 16}, "VF", u"显示评委姓名", {}, black, paleGreen},
    {Kind::Shape, u"比赛设置分隔线2", u"比赛设置面板", {25, 198, 410, 1}, "V", u"", {}, ruleGrey, 0, rt::Align::Left, Line},
    {Kind::Label, u"界面风格标签", u"比赛设置面板", {24, 213, 75, 24}, "V", u"主界面风格", {}, black, paleGreen},
    {Kind::Radio, u"蓝色梦想单选框", u"比赛设置面板", {108, 214, 72, 24}, "VF", u"蓝色梦想", {}, black, paleGreen},
    {Kind::Radio, u"青青子衿单选框", u"比赛设置面板", {201, 214, 72, 24}, "VF", u"青青子衿", {}, black, paleGreen},
    {Kind::Radio, u"鲜橙果味单选框", u"比赛设置面板", {294, 214, 72, 24}, "VF", u"鲜橙果味", {}, black, paleGreen},
    {Kind::Shape, u"比赛设置分隔线3", u"比赛设置面板", {25, 252, 410, 1}, "V", u"", {}, ruleGrey, 0, rt::Align::Left, Line},
    {Kind::Label, u"排名字号标签", u"比赛设置面板", {24, 267, 123, 24}, "V", u"排名一览表格字号大小", {}, black, paleGreen},
    {Kind::Edit, u"排名字号编辑框", u"比赛设置面板", {156, 270, 48, 20}, "VF", u"", {}, 0, 0, Centre, ShortIntegerInput},
    {Kind::Button, u"比赛设置确定按钮", u"比赛设置面板", {141, 325, 72, 30}, "VF", u"确定"},
    {Kind::Button, u"比赛设置关闭按钮", u"比赛设置面板", {245, 325, 72, 30}, "VF", u"关闭"},
    // judge list
    {Kind::Picture, u"评委设置面板", u"", {304, 150, 416, 392}, "", u"", {}, 0, 0, rt::Align::Left, Border | Unscaled},
    {Kind::Label, u"评委设置面板标题", u"评委设置面板", {18, 8, 46, 24}, "V", u"评委设置", {}, white},
    {Kind::Label, u"评委格式标签", u"评委设置面板", {34, 58, 31, 24}, "V", u"格式：", {}, black, paleGreen},
    {Kind::Label, u"评委格式说明", u"评委设置面板", {76, 58, 303, 24}, "V", u"评委序号#评委姓名#评委职务#评委照片文件名", {},
     red, paleGreen},
    {Kind::Label, u"评委示例标签", u"评委设置面板", {34, 88, 31, 24}, "V", u"例如：", {}, black, paleGreen},
    {Kind::Label, u"评委示例", u"评委设置面板", {76, 94, 303, 24}, "V", u"1#林一帆#办公室主任#1.jpg", {}, black, paleGreen},
    {Kind::Memo, u"评委名单编辑框", u"评委设置面板", {7, 121, 400, 174}, "VF"},
    {Kind::Label, u"评委空行提醒", u"评委设置面板", {12, 304, 303, 24}, "V", u"请务必注意最后不要留空行！！", {}, red, paleGreen},
    {Kind::Button, u"评委设置确定按钮", u"评委设置面板", {119, 349, 72, 30}, "VF", u"确定"},
    {Kind::Button, u"评委设置关闭按钮", u"评委设置面板", {223, 349, 72, 30}, "VF", u"关闭"},
    // contestant list
    {Kind::Picture, u"选手设置面板", u"", {304, 150, 416, 440}, "", u"", {}, 0, 0, rt::Align::Left, Border | Unscaled},
    {Kind::Label, u"选手设置面板标题", u"选手设置面板", {18, 8, 46, 24}, "V", u"选手设置", {}, white},
    {Kind::Label, u"选手格式标签", u"选手设置面板", {34, 58, 31, 24}, "V", u"格式：", {}, black, paleGreen},
    {Kind::Label, u"选手格式说明", u"选手设置面板", {76, 58, 303, 24}, "V",
     u"选手序号#选手姓名#选手单位#参赛题目#照片文件名称", {}, red, paleGreen},
    {Kind::Label, u"选手示例标签", u"选手设置面板", {34, 88, 31, 24}, "V", u"例如：", {}, black, paleGreen},
    // Two example lines: 32 pixels high so that the second line is not cut
    // (the edit box below starts at 135).
    {Kind::Label, u"选手示例", u"选手设置面板", {76, 94, 303, 32}, "V",
     u"1#周小禾#销售部#青春的答卷#1.jpg\r\n2#陈  晖#市场部#山间的清泉林中的雾#晖晖.jpg", {}, black, paleGreen},
    {Kind::Memo, u"选手名单编辑框", u"选手设置面板", {7, 135, 400, 184}, "VF"},
    {Kind::Label, u"选手空行提醒", u"选手设置面板", {17, 334, 374, 24}, "V", u"请务必注意最后不要留空行！", {}, red, paleGreen},
    {Kind::Edit, u"打分文件缓冲", u"选手设置面板", {103, 343, 288, 32}, "F", u"", {}, 0, 0, rt::Align::Left, Buffer},
    {Kind::Label, u"分数清空提醒", u"选手设置面板", {17, 357, 374, 24}, "V", u"一旦重新设置选手，所有分数将被清空，请确认！", {},
     red, paleGreen},
    {Kind::Button, u"选手设置确定按钮", u"选手设置面板", {119, 397, 72, 30}, "VF", u"确定"},
    {Kind::Button, u"选手设置关闭按钮", u"选手设置面板", {223, 397, 72, 30}, "VF", u"关闭"},
    // rules
    {Kind::Picture, u"规则设置面板", u"", {304, 150, 416, 360}, "", u"", {}, 0, 0, rt::Align::Left, Border | Unscaled},
    {Kind::Label, u"规则设置面板标题", u"规则设置面板", {18, 8, 46, 24}, "V", u"规则设置", {}, white},
    {Kind::Memo, u"规则编辑框", u"规则设置面板", {7, 48, 400, 218}, "VF", u"", {}, 0, 0, rt::Align::Left, VerticalScroll},
    {Kind::Label, u"规则字号说明", u"规则设置面板", {12, 280, 347, 17}, "V",
     u"设置合适的字号，确保规则在软件中显示美观　　　　字号", {}, black, paleGreen},
    {Kind::Edit, u"规则字号编辑框", u"规则设置面板", {343, 273, 64, 24}, "VF"},
    {Kind::Button, u"规则设置确定按钮", u"规则设置面板", {119, 317, 72, 30}, "VF", u"确定"},
    {Kind::Button, u"规则设置关闭按钮", u"规则设置面板", {223, 317, 72, 30}, "VF", u"关闭"},
    // start-up hint
    {Kind::Picture, u"启动提示面板", u"", {352, 232, 320, 216}, "", u"", {}, 0, 0, rt::Align::Left, Border | Unscaled},
    {Kind::Shape, u"启动提示标题栏", u"启动提示面板", {-9, -9, 360, 49}, "V", u"", {}, hintYellow, 0, rt::Align::Left, Filled},
    {Kind::Label, u"启动提示面板标题", u"启动提示面板", {18, 8, 46, 24}, "V", u"提示", {}, black},
    {Kind::Label, u"启动提示说明", u"启动提示面板", {31, 60, 256, 74}, "V",
     u"　　比赛时，请使用“扩展屏幕”模式连接投影仪，并将两个屏幕的分辨率都设为1024×768。\r\n\r\n"
     u"　　详情请阅读说明文档。",
     {}, black, paleGreen, rt::Align::Left, Wraps},
    {Kind::Check, u"不再显示选择框", u"启动提示面板", {40, 135, 76, 16}, "VF", u"不再显示", {}, black, paleGreen},
    {Kind::Button, u"启动提示确定按钮", u"启动提示面板", {123, 173, 72, 30}, "VF", u"确定"},
};

// ---------------------------------------------------------------- pictures

// The banner of the operator half: 400x80, of which the box shows the
// top-left 396x72.
QImage banner_picture()
{
    // Premultiplied ARGB for QPainter. No fill is needed first, because the gradient fillRect
    // below paints every pixel.
    QImage image(400, 80, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Horizontal across the whole 400 pixels. It runs from a dark green at the left to RGB(3, 180,
    // 136), the window's own green, at the right.
    QLinearGradient band(0, 0, 400, 0);
    band.setColorAt(0.0, QColor(1, 92, 70));
    band.setColorAt(0.55, QColor(3, 150, 113));
    band.setColorAt(1.0, QColor(3, 180, 136));
    painter.fillRect(image.rect(), band);
    // A laurel-like pair of arcs around a star: a prize, drawn by hand.
    const QPointF centre(36, 36);
    painter.setPen(QPen(QColor(255, 214, 90), 3, Qt::SolidLine, Qt::RoundCap));
    const QRectF wreath(centre.x() - 24, centre.y() - 24, 48, 48);
    // Qt's arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. This
    // arc runs from 110° to 250°, and the next from 70° back to −70°, leaving 40° gaps at the top
    // (70°–110°) and the bottom (250°–290°).
    painter.drawArc(wreath, 110 * 16, 140 * 16);  // left half, open at the top and bottom
    painter.drawArc(wreath, 70 * 16, -140 * 16);  // right half
    QPainterPath star;
    // Ten points, 36° apart, starting at −90°, which is straight up since y grows downward. Even i
    // are tips at radius 15 and odd i are notches at 6.5. The first point, i = 0, is 36,21.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? 6.5 : 15.0;
        const double angle = (-90 + i * 36) * std::numbers::pi / 180.0;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        // The first point starts the path and each later one extends it.
        i ? star.lineTo(point) : star.moveTo(point);
    }
    // Joins the last notch back to the top tip, so fillPath fills a closed star.
    star.closeSubpath();
    painter.fillPath(star, QColor(255, 214, 90));
    QFont font(u"微软雅黑"_s);
    font.setPixelSize(32);
    font.setBold(true);
    painter.setFont(font);
    // A 70-alpha black copy is drawn 2 pixels right and down before the white text, so it shows as
    // a shadow behind it.
    painter.setPen(QColor(0, 0, 0, 70));
    painter.drawText(QRect(74, 2, 320, 68), Qt::AlignVCenter | Qt::AlignLeft, u"比赛打分系统"_s);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRect(72, 0, 320, 68), Qt::AlignVCenter | Qt::AlignLeft, u"比赛打分系统"_s);
    // A half-transparent rule under the title at y 60, 250 pixels long from the text's left edge.
    painter.fillRect(QRect(72, 60, 250, 2), QColor(255, 255, 255, 120));
    return image;
}

// The background of every setup panel: 600x600, a band in the window's green
// across the top 40 pixels over a pale green body. Each panel shows its
// top-left part.
QImage setup_panel_picture()
{
    // RGB32, since the panels are fully opaque. Every panel is shown Unscaled and is at most 460
    // wide (比赛设置面板) and 440 high (选手设置面板), so each fits inside 600x600.
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(QColor(paleGreen));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 600, 40), QColor(windowGreen));
    // A 1-pixel darker green line just under the 40-pixel band.
    painter.fillRect(QRect(0, 40, 600, 1), QColor(2, 140, 106));
    return image;
}

// ---------------------------------------------------------------- builders

class FormBuilder {
public:
    // Registers the window under the empty name, so rows whose parent is u"" resolve to it.
    // m_controls then grows by one entry per control added.
    explicit FormBuilder(QWidget *window) { m_controls.insert(QString(), window); }

    // QHash::value gives nullptr for a name not yet added. This catches both unknown parents and
    // parents listed after their children.
    QWidget *parent_of(const QString &name) const
    {
        QWidget *parent = m_controls.value(name);
        if (!parent)
            qFatal("The form places a control on the unknown parent %s", qUtf8Printable(name));
        return parent;
    }
    // For table literals. Converts, then uses the same lookup.
    QWidget *parent_of(const char16_t *name) const { return parent_of(QString::fromUtf16(name)); }

    // Creates the control, names it, places it, then sets its font, colours and start state, and
    // only then registers it. A row therefore can't name itself as its parent. A repeated name
    // replaces the earlier entry for later parent lookups.
    QWidget *add(Kind kind, const QString &name, QWidget *parent, const QRect &place, const char *start,
                 const char16_t *text, const Font &font, QRgb colour, QRgb background, rt::Align align,
                 unsigned options)
    {
        QWidget *control = create(kind, parent, text, align, options);
        control->setObjectName(name);
        control->setGeometry(place);
        apply_font(control, font);
        // A shape takes the row's colour as its drawing colour: filled, line or outline. Any other
        // kind takes it as a text colour, and only when nonzero.
        if (auto *shape = qobject_cast<rt::ShapeBox *>(control))
            shape->set_shape(options & Filled ? rt::ShapeBox::Shape::Filled
                             : options & Line ? rt::ShapeBox::Shape::Line
                                              : rt::ShapeBox::Shape::Outline,
                             QColor::fromRgb(colour ? colour : black));
        else if (colour)
            rt::set_text_colour(control, QColor::fromRgb(colour));
        if (background)
            rt::set_background_colour(control, QColor::fromRgb(background));
        // Visibility, enablement and focus come from the row's start letters; see apply_start.
        apply_start(control, start);
        m_controls.insert(name, control);
        return control;
    }

    // Resolves the parent by name, so a ControlRow can hang under any earlier control, such as the
    // buffers under their pages.
    QWidget *add(const ControlRow &row)
    {
        return add(row.kind, QString::fromUtf16(row.name), parent_of(row.parent), row.place, row.start, row.text,
                   row.font, row.colour, row.background, row.align, row.options);
    }

    // Adds the operator copy, then the projector copy. For example, 选手页照片 goes into 选手页 at 43,134
    // and 右屏选手页照片 into 右屏选手页 at 67,211. Every mirrored element so has a twin bind_controls can
    // find.
    void add(const PageElementRow &row)
    {
        const QString name = QString::fromUtf16(row.name);
        // Kept as a QString so the prefix can be prepended for the projector parent.
        const QString parent = QString::fromUtf16(row.parent);
        add(row.kind, name, parent_of(row.parent), row.operatorPlace, row.start, row.text, row.operatorFont,
            row.colour, row.background, row.align, row.options);
        add(row.kind, projectorPrefix + name, parent_of(projectorPrefix + parent), row.projectorPlace,
            row.start, row.text, row.projectorFont, row.colour, row.background, row.align, row.options);
    }

private:
    // Builds the bare control from the row's text, alignment and options. Naming, placing, fonts,
    // colours and start state are left to add().
    static QWidget *create(Kind kind, QWidget *parent, const char16_t *text, rt::Align align, unsigned options)
    {
        const QString caption = QString::fromUtf16(text);
        switch (kind) {
        case Kind::Label: {
            auto *label = new rt::Label(parent);
            // The Wraps bit as a bool: a label without it stays on one line.
            label->set_wraps(options & Wraps);
            label->set_alignment(align);
            label->setText(caption);
            // Fits is tested before ShrinksAsNeeded. A label with both ends with the later call,
            // set_fits_width(0).
            if (options & Fits)
                label->set_fits_width();
            if (options & ShrinksAsNeeded)
                label->set_fits_width(0);
            return label;
        }
        case Kind::Picture: {
            auto *picture = new rt::PictureBox(parent);
            // Unscaled draws from the top-left; anything else stretches to the box.
            picture->set_fit(options & Unscaled ? rt::PictureBox::Fit::Unscaled : rt::PictureBox::Fit::Stretch);
            picture->set_border(options & Border);
            return picture;
        }
        case Kind::Edit: {
            auto *edit = new rt::EditBox(parent);
            // Both input bits are tested in turn, so ShortIntegerInput, set second, wins when both
            // are present.
            if (options & DecimalInput)
                edit->set_input_mode(rt::EditBox::InputMode::DecimalNumber);
            if (options & ShortIntegerInput)
                edit->set_input_mode(rt::EditBox::InputMode::ShortInteger);
            // A buffer is never shown, so it needs no display text: laying out
            // a whole file anew on each change would only cost time.
            if (options & Buffer)
                edit->setEchoMode(QLineEdit::NoEcho);
            edit->set_alignment(align);
            edit->setText(caption);
            return edit;
        }
        case Kind::Memo: {
            auto *memo = new rt::MemoBox(parent);
            // Only the rules editor (规则编辑框) passes VerticalScroll.
            memo->set_vertical_scroll_bar(options & VerticalScroll);
            memo->set_text(caption);
            return memo;
        }
        // Lists and grids take no caption, alignment or options here; their fonts and colours
        // still come from add().
        case Kind::List: return new rt::ListBox(parent);
        case Kind::Grid: return new rt::Grid(parent);
        case Kind::Button: {
            auto *button = new rt::Button(parent);
            button->setText(caption);
            return button;
        }
        case Kind::Check: {
            auto *check = new rt::CheckBox(parent);
            check->setText(caption);
            return check;
        }
        case Kind::Radio: {
            auto *radio = new rt::RadioButton(parent);
            radio->setText(caption);
            return radio;
        }
        case Kind::Group: {
            auto *group = new rt::GroupBox(parent);
            group->setTitle(caption);
            return group;
        }
        // Its shape and colour are set in add(), once the row's colour is known.
        case Kind::Shape: return new rt::ShapeBox(parent);
        }
        Q_UNREACHABLE();
    }

    // Starts from the control's current font, so other attributes are kept. The families are
    // replaced and bold and italic are set from the style bits, then the font is applied and the
    // points are passed on.
    static void apply_font(QWidget *control, const Font &font)
    {
        if (!font.face)
            return; // the GUI's default font
        QFont face = control->font();
        face.setFamilies({QString::fromUtf16(font.face)});
        face.setBold(font.style & Bold);
        face.setItalic(font.style & Italic);
        control->setFont(face);
        rt::set_font_points(control, font.points);
    }

    // V shows the control and D disables it. F goes to a button's set_takes_focus. Any other
    // control without F gets NoFocus. With F, a control that had NoFocus gets StrongFocus, while
    // one with another policy keeps it.
    static void apply_start(QWidget *control, const char *start)
    {
        const QByteArray flags(start);
        // setVisible(true) on a child of a hidden panel only marks it. Qt shows it when the panel
        // itself is shown.
        control->setVisible(flags.contains('V'));
        control->setEnabled(!flags.contains('D'));
        if (auto *button = qobject_cast<rt::Button *>(control))
            button->set_takes_focus(flags.contains('F'));
        else if (!flags.contains('F'))
            control->setFocusPolicy(Qt::NoFocus);
        else if (control->focusPolicy() == Qt::NoFocus)
            control->setFocusPolicy(Qt::StrongFocus);
    }

    // objectName to widget, used only while the form is built. bind_controls later finds the same
    // widgets through findChild.
    QHash<QString, QWidget *> m_controls;
};

} // namespace

// Creation order matters twice. A child's parent must be added first. Among siblings, Qt stacks
// later-created widgets in front, which is why the setup panels, made last, float over the
// operator half.
void MainWindow::build_controls()
{
    // Lives only for this build; the name table is dropped on return.
    FormBuilder form(this);

    // The projector frame fills the right half; the projector pages and the
    // cover overlay lie inside it.
    form.add(ControlRow{Kind::Shape, u"投影半屏", u"", {1024, 0, 1024, 768}, "V"});

    // Page panels, then their elements: the operator copies at 20,118 of the
    // window, the projector copies at 0,0 of the frame.
    for (const PageRow &page : pageRows) {
        // Each page gets two panels, hidden and unfocusable (""), until show_stage_page shows the
        // chosen pair.
        const QString name = QString::fromUtf16(page.name);
        // Turns the row's bool into the Border option bit.
        const unsigned border = page.border ? Border : None;
        // Parent `this`: the operator panel is a direct child of the window.
        form.add(Kind::Picture, name, this, QRect(QPoint(20, 118), operatorPageSize), "", u"", {}, 0, 0,
                 rt::Align::Left, border);
        // Placed inside the projector frame, which sits at 1024,0 of the window and is 1024x768.
        // The page therefore covers the right half exactly.
        form.add(Kind::Picture, projectorPrefix + name, form.parent_of(u"投影半屏"),
                 QRect(QPoint(0, 0), projectorPageSize), "", u"", {}, 0, 0, rt::Align::Left, border);
    }
    // After every panel of both halves exists, since each element row names a page panel or an
    // earlier element as its parent.
    for (const PageElementRow &row : pageElementRows)
        form.add(row);

    // Created after the projector pages, so it lies in front of them.
    for (const ControlRow &row : overlayRows)
        form.add(row);
    // Start "F" without V: the buffers stay hidden on their pages.
    for (const ControlRow &row : bufferRows)
        form.add(row);
    for (const ControlRow &row : operatorRows)
        form.add(row);
    // Last of the widgets, so these panels are the front-most children of the window.
    for (const ControlRow &row : setupPanelRows)
        form.add(row);

    // Built outside the tables, since the timers have no place or style. As children of the window
    // they can still be found by objectName in bind_controls.
    auto *clock = new rt::Timer(this);
    clock->setObjectName(u"时钟定时器"_s);
    // Ticks once a second.
    clock->set_interval_ms(1000);
    auto *stopwatch = new rt::Timer(this);
    stopwatch->setObjectName(u"秒表定时器"_s);
    stopwatch->set_interval_ms(0);

    // Looked up by the objectName the operator table gave it.
    findChild<rt::PictureBox *>(u"标题横幅"_s)->set_image(banner_picture());
    // Built once; the same image is handed to every setup panel below.
    const QImage panelPicture = setup_panel_picture();
    // Each of these five panels is Unscaled, so each shows the top-left of the 600x600 picture at
    // its own size. The 40-pixel band therefore lies behind each panel's title at y 8.
    for (const char16_t *panel : {u"比赛设置面板", u"评委设置面板", u"选手设置面板", u"规则设置面板", u"启动提示面板"})
        findChild<rt::PictureBox *>(QString::fromUtf16(panel))->set_image(panelPicture);
}
