// The help message and the exit button.
#include "runtime/controls.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"

using namespace Qt::StringLiterals;

// The program only points to the document; it never opens it.
void show_help(MainWindow &w)
{
    rt::show_message(&w,
                     u"　　由于本软件是全屏运行，为了方便你查看帮助文档，请退出软件后，"
                     u"打开软件安装根目录下“说明文档.pdf”阅读"_s,
                     u"帮助"_s);
}

// Ends the program at once: nothing is asked and nothing is saved, since every
// change was written when it was made. Closing the window ends the message loop.
void exit_program(MainWindow &w)
{
    w.close();
}
