// The C interface between a host program and data/app.so, which holds the toolkit and every screen.
//
// The library exports one function, which gives a table of all the others. A host calls them on the thread that runs
// its message loop, and has at most one engine at a time.
#pragma once

#include <stdbool.h>
#include <stdint.h>
#include <uchar.h>

#ifdef _WIN32
#include <windows.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/// The toolkit, set up for the application.
typedef struct KavolinEngine KavolinEngine;
/// Owns an engine and the view that it draws.
typedef struct KavolinController KavolinController;
typedef struct KavolinView KavolinView;
typedef struct KavolinRegistrar KavolinRegistrar;

/// Relative paths start at the executable's folder.
typedef struct KavolinProject {
    const char16_t *assetsPath;
    const char16_t *unicodeDataPath; ///< Not read: Qt carries its own Unicode tables.
    const char16_t *applicationPath;
    const char *entryPoint; ///< Empty for the default, which is the only one.
    int argumentCount;
    const char *const *arguments; ///< UTF-8. The application defines none.
} KavolinProject;

#define KAVOLIN_DROP_PLUGIN "FileDropPlugin"

typedef struct KavolinViewEngine {
    /// Null when the application cannot be set up.
    KavolinEngine *(*createEngine)(const KavolinProject *project);
    /// Takes the engine over, also when it fails and gives null. The size is in the platform's window units.
    KavolinController *(*createController)(int width, int height, KavolinEngine *engine);
    /// Ends the view, then the engine.
    void (*destroyController)(KavolinController *controller);
    KavolinView *(*view)(KavolinController *controller);

    /// Null for a plug-in that the engine does not know.
    KavolinRegistrar *(*pluginRegistrar)(KavolinEngine *engine, const char *name);
    /// From then on, files dropped on the view reach the application.
    void (*registerDropPlugin)(KavolinRegistrar *registrar);

    /// The callback runs once, from the message loop, after the frame that forceRedraw asks for.
    void (*setNextFrameCallback)(KavolinEngine *engine, void (*callback)(void *data), void *data);
    void (*forceRedraw)(KavolinController *controller);

#ifdef _WIN32
    /// 96 means 100 %.
    UINT (*monitorDpi)(HMONITOR monitor);
    /// Points the library's standard output and error at a console that the host has just opened.
    void (*resyncOutputStreams)(void);
    /// A child window, which the host makes its content.
    HWND (*viewWindow)(KavolinView *view);
    /// Sees every message of the host's window first. True when it has dealt with it and set the result.
    bool (*handleTopLevelMessage)(KavolinController *controller, HWND window, UINT message, WPARAM wparam,
                                  LPARAM lparam, LRESULT *result);
    void (*reloadSystemFonts)(KavolinEngine *engine);
#else
    /// Shows the view as a window of its own. The title is UTF-8.
    void (*showWindow)(KavolinView *view, const char *title);
    /// Runs the message loop until that window is closed.
    void (*runUntilClosed)(KavolinController *controller);
#endif
} KavolinViewEngine;

typedef const KavolinViewEngine *KavolinViewEngineEntry(void);
#define KAVOLIN_VIEW_ENGINE_ENTRY "kavolinViewEngine"

#ifdef __cplusplus
}
#endif
