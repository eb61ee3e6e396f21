#pragma once

/// The 99 named keys and their codes, in declaration order, with a note where a name alone does not
/// say which key it is. One table feeds the key constants, the name maps, the keyboard's cells and
/// the status lists' getters, so they can never disagree; \ref key_names lists it.
/// Usage: `#define KEY(name, code) ...` then `QV_KEY_TABLE(KEY)`. The parameter is not called X: the key X
/// would take the macro's name.
#define QV_KEY_TABLE(QV_KEY_ROW)                                                                   \
    QV_KEY_ROW(A, 65)                                                                              \
    QV_KEY_ROW(B, 66)                                                                              \
    QV_KEY_ROW(C, 67)                                                                              \
    QV_KEY_ROW(D, 68)                                                                              \
    QV_KEY_ROW(E, 69)                                                                              \
    QV_KEY_ROW(F, 70)                                                                              \
    QV_KEY_ROW(G, 71)                                                                              \
    QV_KEY_ROW(H, 72)                                                                              \
    QV_KEY_ROW(I, 73)                                                                              \
    QV_KEY_ROW(J, 74)                                                                              \
    QV_KEY_ROW(K, 75)                                                                              \
    QV_KEY_ROW(L, 76)                                                                              \
    QV_KEY_ROW(M, 77)                                                                              \
    QV_KEY_ROW(N, 78)                                                                              \
    QV_KEY_ROW(O, 79)                                                                              \
    QV_KEY_ROW(P, 80)                                                                              \
    QV_KEY_ROW(Q, 81)                                                                              \
    QV_KEY_ROW(R, 82)                                                                              \
    QV_KEY_ROW(S, 83)                                                                              \
    QV_KEY_ROW(T, 84)                                                                              \
    QV_KEY_ROW(U, 85)                                                                              \
    QV_KEY_ROW(V, 86)                                                                              \
    QV_KEY_ROW(W, 87)                                                                              \
    QV_KEY_ROW(X, 88)                                                                              \
    QV_KEY_ROW(Y, 89)                                                                              \
    QV_KEY_ROW(Z, 90)                                                                              \
    QV_KEY_ROW(ZERO, 48)                                                                           \
    QV_KEY_ROW(ONE, 49)                                                                            \
    QV_KEY_ROW(TWO, 50)                                                                            \
    QV_KEY_ROW(THREE, 51)                                                                          \
    QV_KEY_ROW(FOUR, 52)                                                                           \
    QV_KEY_ROW(FIVE, 53)                                                                           \
    QV_KEY_ROW(SIX, 54)                                                                            \
    QV_KEY_ROW(SEVEN, 55)                                                                          \
    QV_KEY_ROW(EIGHT, 56)                                                                          \
    QV_KEY_ROW(NINE, 57)                                                                           \
    QV_KEY_ROW(PAGEUP, 33)                                                                         \
    QV_KEY_ROW(PAGEDOWN, 34)                                                                       \
    QV_KEY_ROW(HOME, 36)                                                                           \
    QV_KEY_ROW(END, 35)                                                                            \
    QV_KEY_ROW(INSERT, 45)                                                                         \
    QV_KEY_ROW(ESCAPE, 27) /* Esc */                                                               \
    QV_KEY_ROW(MINUS, 189) /* minus (hyphen) of the main block; the number pad's is NUMPADMINUS */ \
    QV_KEY_ROW(PLUS, 187)  /* equals and plus of the main block; the number pad's is NUMPADPLUS */ \
    QV_KEY_ROW(DELETE, 46) /* Del */                                                               \
    QV_KEY_ROW(BACKSPACE, 8)                                                                       \
    QV_KEY_ROW(LBRACKET, 219) /* left square bracket */                                            \
    QV_KEY_ROW(RBRACKET, 221) /* right square bracket */                                           \
    QV_KEY_ROW(BACKSLASH, 220)                                                                     \
    QV_KEY_ROW(CAPSLOCK, 20)                                                                       \
    QV_KEY_ROW(SCROLL_LOCK, 145) /* the only name with an underscore */                            \
    QV_KEY_ROW(NUMLOCK, 144)                                                                       \
    QV_KEY_ROW(SEMICOLON, 186) /* semicolon (colon) key */                                         \
    QV_KEY_ROW(QUOTE, 222)     /* apostrophe (quote) key */                                        \
    QV_KEY_ROW(ENTER, 13)      /* Return, and the number pad's Enter alike */                      \
    QV_KEY_ROW(SHIFT, 16)      /* left or right Shift */                                           \
    QV_KEY_ROW(COMMA, 188)                                                                         \
    QV_KEY_ROW(PERIOD, 190)      /* full stop (period) key */                                      \
    QV_KEY_ROW(SLASH, 191)       /* slash of the main block; the number pad's is NUMPADSLASH */    \
    QV_KEY_ROW(GRAVEACCENT, 192) /* grave accent (backquote) key */                                \
    QV_KEY_ROW(CONTROL, 17)      /* Ctrl, left or right */                                         \
    QV_KEY_ROW(ALT, 18)          /* left or right Alt */                                           \
    QV_KEY_ROW(SPACE, 32)                                                                          \
    QV_KEY_ROW(UP, 38)    /* arrow key */                                                          \
    QV_KEY_ROW(DOWN, 40)  /* arrow key */                                                          \
    QV_KEY_ROW(LEFT, 37)  /* arrow key */                                                          \
    QV_KEY_ROW(RIGHT, 39) /* arrow key */                                                          \
    QV_KEY_ROW(TAB, 9)                                                                             \
    QV_KEY_ROW(WINDOWS, 15)      /* the system (command) keys, left or right */                    \
    QV_KEY_ROW(MENU, 302)        /* the context-menu key */                                        \
    QV_KEY_ROW(PRINTSCREEN, 301) /* Print Screen */                                                \
    QV_KEY_ROW(BREAK, 19)        /* Pause (Break) */                                               \
    QV_KEY_ROW(F1, 112)                                                                            \
    QV_KEY_ROW(F2, 113)                                                                            \
    QV_KEY_ROW(F3, 114)                                                                            \
    QV_KEY_ROW(F4, 115)                                                                            \
    QV_KEY_ROW(F5, 116)                                                                            \
    QV_KEY_ROW(F6, 117)                                                                            \
    QV_KEY_ROW(F7, 118)                                                                            \
    QV_KEY_ROW(F8, 119)                                                                            \
    QV_KEY_ROW(F9, 120)                                                                            \
    QV_KEY_ROW(F10, 121)                                                                           \
    QV_KEY_ROW(F11, 122)                                                                           \
    QV_KEY_ROW(F12, 123)                                                                           \
    QV_KEY_ROW(NUMPADZERO, 96)                                                                     \
    QV_KEY_ROW(NUMPADONE, 97)                                                                      \
    QV_KEY_ROW(NUMPADTWO, 98)                                                                      \
    QV_KEY_ROW(NUMPADTHREE, 99)                                                                    \
    QV_KEY_ROW(NUMPADFOUR, 100)                                                                    \
    QV_KEY_ROW(NUMPADFIVE, 101)                                                                    \
    QV_KEY_ROW(NUMPADSIX, 102)                                                                     \
    QV_KEY_ROW(NUMPADSEVEN, 103)                                                                   \
    QV_KEY_ROW(NUMPADEIGHT, 104)                                                                   \
    QV_KEY_ROW(NUMPADNINE, 105)                                                                    \
    QV_KEY_ROW(NUMPADMINUS, 109)                                                                   \
    QV_KEY_ROW(NUMPADPLUS, 107)                                                                    \
    QV_KEY_ROW(NUMPADPERIOD, 110)   /* the number pad's decimal point */                           \
    QV_KEY_ROW(NUMPADMULTIPLY, 106) /* the number pad's times (asterisk) */                        \
    QV_KEY_ROW(NUMPADSLASH, 111)
