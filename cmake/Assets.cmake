# Assets are copied beside the program with their manifest (filled in with the asset library).
