#pragma once
// The current user's insert, update and delete rights, as the browse windows and record editors
// read them each time they open (1 = not allowed; Null counts as allowed).

struct DireitosUsuario
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

DireitosUsuario LeDireitosUsuario();
