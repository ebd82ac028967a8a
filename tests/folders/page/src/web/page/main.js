// A module of the page that imports one the site has and one it lacks.
import { shown } from './shown.js';
import { missing } from './missing.js';

export const both = [shown, missing];
