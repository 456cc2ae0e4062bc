# ombrel_precompile_qt(TARGET): the Qt and standard headers that most of TARGET's sources include, parsed once
# into a precompiled header instead of once per source; that is most of the time g++ spends on a Qt source.
# Only system headers go in, so the header is made again only when the compile flags change. Sources that
# bring a forced include of their own keep without it: the precompiled header must come first.
function(ombrel_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <functional> <memory> <string> <vector>
        <QApplication> <QByteArray> <QCoreApplication> <QDateTime> <QDBusConnection> <QDBusMessage> <QDir>
        <QFile> <QFileInfo> <QGuiApplication> <QImage> <QLabel> <QMenu> <QObject> <QPainter> <QProcess>
        <QRegularExpression> <QScreen> <QString> <QStringList> <QTimer> <QWidget>)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        get_source_file_property(options ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
        if(options MATCHES "(^|;)-include(;|$)")
            set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()
