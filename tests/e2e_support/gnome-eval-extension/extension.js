// Only ever installed into a test's temporary home: opens the shell's Eval call to the test.
function init() {
    return {
        enable() {
            global.context.unsafe_mode = true;
        },
        disable() {
            global.context.unsafe_mode = false;
        },
    };
}
